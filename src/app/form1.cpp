#include "app/form1.h"

#include "app/page_table.h"
#include "app/program_fonts.h"
#include "base/own_folder.h"

#include "platform/platform.h"
#include "platform/start_memory.h"
#include "ui/page_control.h"

#include "ui/control.h"
#include "ui/menus.h"
#include "ui/window_placement.h"
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

TForm1::TForm1(std::unique_ptr<platform::Platform> services) : QWidget(nullptr), platform_(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velmiro 2009"));
    // A single, not resizable border.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    AppDir = platform_->paths->appDir();
    // The door words every link it meets in the program folder; most are told by the work that
    // met them, and those nobody told of are named once the window gets to it.
    base::WhenALinkIsMet([window = QPointer<TForm1>(this), due = linkSweepDue_] {
        if (window && !due->exchange(true))
            QMetaObject::invokeMethod(
                window, [window] { window->TellLinksMet(); }, Qt::QueuedConnection);
    });
    // Code that needs a control of a page not built yet has the page built first.
    const auto buildPage = [this](int page) { BuildPage(PageIndex(page)); };
    for (ui::PageBuilds *builds :
         {&this->AppModule::pageBuilds_, &this->CalendarModule::pageBuilds_, &this->AstronomyModule::pageBuilds_,
          &this->OrganiserModule::pageBuilds_, &this->WorldTimeModule::pageBuilds_, &this->PrintModule::pageBuilds_,
          &this->UtilitiesModule::pageBuilds_})
        builds->build = buildPage;
    RegisterProgramFontsEarly();
    // The window's font, which every control takes unless it sets its own, asked for by its
    // stand-in's family.
    MapProgramFontNames();
    QFont font = app::ProgramFont(QLatin1String(app::kWindowFontName));
    font.setPixelSize(app::kWindowFontPixels);
    setFont(font);
    // Every window this one opens appears centred on it, inside the work area.
    ui::PlaceSecondaryWindows(this, [this] { return platform_->screen->availableGeometry(); });
    // A window closed (the secondary windows are kept for their next opening) or put in the
    // tray holds no drawing buffer while it is not shown.
    platform::GiveBackDrawingBuffersOfHiddenWindows();

    MainMenu1 = new ui::TMainMenu(this, QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    menuBar_ = MainMenu1;
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));

    BuildAppModulePages();
    for (const PageRow &row : PageTable())
        if (!row.builtWhenFirstShown)
            BuildPage(row.index);
    WireColourPanelClicks();

    layoutClient();
}

TForm1::~TForm1()
{
    base::WhenALinkIsMet({});
    FormDestroy(this);
}

int TForm1::ClientWidth() const { return clientWidth_; }
int TForm1::ClientHeight() const { return clientHeight_; }

void TForm1::setClientWidth(int w)
{
    clientWidth_ = w;
    layoutClient();
}

void TForm1::setClientHeight(int h)
{
    clientHeight_ = h;
    layoutClient();
}

void TForm1::layoutClient()
{
    const int menuHeight = menuBar_->isVisible() || !isVisible() ? menuBar_->sizeHint().height() : 0;
    menuBar_->setGeometry(0, 0, clientWidth_, menuHeight);
    client_->setGeometry(0, menuHeight, clientWidth_, clientHeight_);
    setFixedSize(clientWidth_, clientHeight_ + menuHeight);
}

int TForm1::Left() const { return frameGeometry().left(); }
int TForm1::Top() const { return frameGeometry().top(); }
void TForm1::setLeft(int left) { move(left, Top()); }
void TForm1::setTop(int top) { move(Left(), top); }

bool TForm1::Showing() const { return isVisible(); }

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow(this);
}

void TForm1::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    FormPaint(this);
    // The fonts the first page did without, once it is on the screen.
    if (!ProgramFontsComplete())
        QTimer::singleShot(0, this, [this] { EnsureProgramFonts(); });
    // And what the start left until the window is on the screen (what it learnt of the
    // system's fonts among it).
    if (WorkAfterFirstPaintDue())
        QTimer::singleShot(0, this, [this] { RunWorkAfterFirstPaint(); });
}

void TForm1::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        FormDblClick(this);
}

// A free spot of the window's own client area works as the caption bar: the window can be
// dragged by it.
void TForm1::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        ui::MoveWhileLeftHeld(this);
    } else if (ui::MouseButton b; ui::toMouseButton(e->button(), b)) {
        // The other buttons reach the form's own handler (the right click returns to today).
        const QPoint p = client_->mapFrom(this, e->position().toPoint());
        FormMouseDown(this, b, e->modifiers(), p.x(), p.y());
    }
    QWidget::mousePressEvent(e);
}

// F1 opens the help of the page shown; the window sees it wherever the focus is, since no
// control takes the key.
void TForm1::keyPressEvent(QKeyEvent *e)
{
    // Esc hides the window; with Shift, Esc and F1 take its snapshot.
    if (e->key() == Qt::Key_Escape || (e->key() == Qt::Key_F1 && (e->modifiers() & Qt::ShiftModifier))) {
        int key = e->key();
        FormKeyDown(this, key, e->modifiers());
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_F1 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ShowActivePageHelp();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Closing the window only hides it; the program ends through its Exit command.
void TForm1::closeEvent(QCloseEvent *e)
{
    bool close = true;
    FormClose(this, close);
    e->ignore();
}

void TForm1::resizeEvent(QResizeEvent *e) { QWidget::resizeEvent(e); }

// A window of the form (a dialog, a tool window) is polished just before it first shows: its
// buttons get their pictures then, however late after the start it was made.
void TForm1::childEvent(QChildEvent *e)
{
    QWidget::childEvent(e);
    if (e->polished() && e->child()->isWidgetType() && static_cast<QWidget *>(e->child())->isWindow() &&
        StartupStepsRun() >= 30)
        GiveButtonImages();
}
