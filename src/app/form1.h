// The main window: one class whose methods are every subsystem's handlers. Each subsystem
// keeps its controls, state and handlers in its own module class; TForm1 joins them, so inside
// any handler every name of the window is reachable.
#pragma once

#include "app/app_module.h"
#include "astronomy/astronomy_module.h"
#include "calendar/calendar_module.h"
#include "organiser/organiser_module.h"
#include "print/print_module.h"
#include "reports/reports_module.h"
#include "utilities/utilities_module.h"
#include "worldtime/worldtime_module.h"

#include <QWidget>
#include <memory>

class QMenuBar;

namespace platform {
struct Platform;
}

class TForm1 : public QWidget,
               public AppModule,
               public CalendarModule,
               public AstronomyModule,
               public OrganiserModule,
               public WorldTimeModule,
               public PrintModule,
               public ReportsModule,
               public UtilitiesModule {
    Q_OBJECT

public:
    // The window takes over the platform services; it is created hidden.
    explicit TForm1(std::unique_ptr<platform::Platform> services);
    ~TForm1() override;

    platform::Platform &Platform() const { return *platform_; }

    // The client area is the window below the menu bar; the pages are laid out on it.
    QWidget *ClientArea() const { return client_; }
    QMenuBar *MenuBar() const { return menuBar_; }
    int ClientWidth() const;
    int ClientHeight() const;
    void setClientWidth(int w);
    void setClientHeight(int h);
    // Position of the window's outer top-left corner on the screen.
    int Left() const;
    int Top() const;
    void setLeft(int left);
    void setTop(int top);

    // Visible as the toolkit sees it after a hide/show (the tray keeps the window alive).
    bool Showing() const;

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void childEvent(QChildEvent *e) override;

private:
    void layoutClient();

    std::unique_ptr<platform::Platform> platform_;
    QMenuBar *menuBar_ = nullptr;
    QWidget *client_ = nullptr;
    int clientWidth_ = 576;
    int clientHeight_ = 454;
};
