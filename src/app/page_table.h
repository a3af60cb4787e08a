// The page table: the main page control's nineteen pages in index order, each with its tab
// sheet, caption, the module that owns it (its controls and their handlers), the function that
// builds its controls and its show handler. A new page is one row here plus its files in the
// owning subsystem: <page>_build.cpp (controls and placement), <page>.cpp (handlers) and
// core/... (its logic).
#pragma once

#include "app/app_module.h"

#include <array>

class QObject;
class TForm1;

struct PageRow {
    PageIndex index;
    const char *sheetName;  // the tab sheet's required name
    const char *caption;
    const char *owner;  // the module that owns the page
    ui::TTabSheet *AppModule::*sheet;
    // Creates and places the page's controls, run once: when the window is made, in table
    // order, or for a page built when first shown, when it first becomes the active page (or
    // code that needs its controls asks first, AppModule::BuildPage). Null while the page has
    // no controls yet. A plain function that calls the module's build on the window: a pointer
    // to a member of TForm1 that is a module base's member would have the sanitizer's vptr check
    // read the module's first field as a vtable, and fault inside the check.
    void (*build)(TForm1 &);
    // The page's OnShow.
    void (AppModule::*show)(QObject *);
    // A page nobody sees at start is built when first shown: its typed members stay null until
    // then, so only a page whose controls no other module touches before it is shown (or that
    // builds it first) may be marked.
    bool builtWhenFirstShown = false;
    // Its controls take the fonts the program ships under Windows file names: those are
    // registered before it is built, even by the start (AppModule::EnsureProgramFonts).
    bool usesProgramFonts = false;
};

const std::array<PageRow, PageCount> &PageTable();
