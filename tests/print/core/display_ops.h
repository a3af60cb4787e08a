// Reading a recorded report page back for tests: its texts, lines, filled boxes and pictures as
// plain values, and small queries over them.
#pragma once

#include "print/core/display_list.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

namespace printtest {

// Flattens the drawing operations of a recorded page into plain structs that a test can compare.
// Four readers each walk page.ops in recorded order, keep one kind of operation and copy its
// fields, so the results stay valid after the page is gone. The text queries build on Texts() and
// search the whole page on each call.
struct PageText {
    int x, y;
    QString text;
    int colour;
    int height;  // em height in page units
    bool opaque;
    int background;
};
struct PageLine {
    int x1, y1, x2, y2, colour;
};
struct PageBox {
    print::TRect rect;
    int colour;
    QSize pattern;  // the pattern brush's picture size; empty for a plain fill
};

inline std::vector<PageText> Texts(const print::RecordedPage &page)
{
    std::vector<PageText> out;
    for (const print::DisplayOp &op : page.ops)
        if (const auto *t = std::get_if<print::op::Text>(&op))
            out.push_back({t->x, t->y, t->text, t->font.Color, t->font.Height, t->opaque, t->background});
    return out;
}

inline std::vector<PageLine> Lines(const print::RecordedPage &page)
{
    std::vector<PageLine> out;
    for (const print::DisplayOp &op : page.ops)
        if (const auto *l = std::get_if<print::op::Line>(&op))
            out.push_back({l->x1, l->y1, l->x2, l->y2, l->pen.Color});
    return out;
}

inline std::vector<PageBox> Boxes(const print::RecordedPage &page)
{
    std::vector<PageBox> out;
    for (const print::DisplayOp &op : page.ops)
        if (const auto *b = std::get_if<print::op::Box>(&op))
            out.push_back({b->rect, b->brush.Color, b->brush.Bitmap.size()});
    return out;
}

inline std::vector<print::TRect> Pictures(const print::RecordedPage &page)
{
    std::vector<print::TRect> out;
    for (const print::DisplayOp &op : page.ops)
        if (const auto *p = std::get_if<print::op::Picture>(&op))
            out.push_back(p->rect);
    return out;
}

// The texts standing on one line.
inline std::vector<PageText> TextsAt(const print::RecordedPage &page, int y)
{
    std::vector<PageText> out;
    for (const PageText &t : Texts(page))
        if (t.y == y)
            out.push_back(t);
    // Recorded order is drawing order, so sorting by x lets a test index columns from the left.
    // Texts with equal x come in no fixed order.
    std::sort(out.begin(), out.end(), [](const PageText &a, const PageText &b) { return a.x < b.x; });
    return out;
}

inline std::optional<PageText> TextNamed(const print::RecordedPage &page, const QString &text)
{
    // The whole text must match, case included; with duplicates the one drawn first wins.
    for (const PageText &t : Texts(page))
        if (t.text == text)
            return t;
    return std::nullopt;
}

inline int LowestTextY(const print::RecordedPage &page)
{
    // Page y runs negative downwards, so the lowest text has the smallest y. A page without texts
    // gives 0.
    int lowest = 0;
    for (const PageText &t : Texts(page))
        lowest = std::min(lowest, t.y);
    return lowest;
}

}  // namespace printtest
