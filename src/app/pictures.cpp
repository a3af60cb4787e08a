// The page pictures: the nature pack's picture of the month, the brightness of the Events,
// Moon Phases and Astronomy pictures with their bars, and the Options page's thumbnails that
// choose new pictures. Nothing here writes a file: "&Save Settings" stores the choices.
#include "app/form1.h"

#include "app/brightness_bars.h"
#include "app/core/picture_rules.h"
#include "app/page_table.h"
#include "app/startup_pictures.h"
#include "base/picture_file.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

#include <QPainter>

using namespace ui::kit;

namespace {

const QString kPictureFilter = QStringLiteral("JPEG files (*.jpg *.JPG)");

void showIn(ui::TImage *image, const QImage &picture)
{
    if (image)
        image->setPicture(picture);
}

void setBrightnessBar(ui::TTrackBar *bar, ui::TNotifyEvent change, int top)
{
    if (!bar)
        return;
    bar->setMin(app::kMinBrightness);
    bar->setMax(app::kMaxBrightness);
    bar->setLineSize(1);
    bar->setFrequency(5);
    bar->setBounds(134, top, 300, 20);
    bar->setVisible(false);
    bar->OnChange = std::move(change);
}

}  // namespace

void AppModule::BuildPictureControls()
{
    TForm1 &f = form();
    ui::TTabSheet *page = PreferencesTabSheet;
    struct Thumb {
        ui::TImage **member;
        const char *name, *hint;
        void (AppModule::*click)(QObject *);
    };
    const Thumb thumbs[] = {
        {ThumbNail0.place(), "ThumbNail0", "Calendar Picture", &AppModule::ThumbNail0Click},
        {ThumbNail1.place(), "ThumbNail1", "Moon Phases Picture", &AppModule::ThumbNail1Click},
        {Thumbnail2.place(), "Thumbnail2", "Events Picture", &AppModule::Thumbnail2Click},
        {Thumbnail3.place(), "Thumbnail3", "Astronomy Picture", &AppModule::Thumbnail3Click},
    };
    for (int i = 0; i < 4; ++i) {
        auto *t = new ui::TImage(page, QLatin1String(thumbs[i].name));
        t->setBounds(2 + i * 92, 316, 90, 54);
        t->setStretch(true);
        t->setHint(QLatin1String(thumbs[i].hint));
        t->setCursor(Qt::PointingHandCursor);
        t->OnClick = Handler(f, thumbs[i].click);
        *thumbs[i].member = t;
    }
    UserImageCheckBox =
        new ui::TCheckBox(page, QStringLiteral("UserImageCheckBox"), QStringLiteral("User Calendar Image"));
    UserImageCheckBox->setBounds(6, 297, 124, 16);
    UserImageCheckBox->setChecked(UserCalendarImage);
}

// ---- The seasonal picture ---------------------------------------------------------------------

QString AppModule::GetSeasonalPicturePath(int month) const
{
    return app::SeasonalPicturePath(NaturePack, form().Home.HomeLatitude, month);
}

// Reloads the seasonal picture of the month shown, whatever the user-picture flag says; the
// date change loads by the flag again when the month changes.
void AppModule::ChangeView()
{
    TForm1 &f = form();
    const QImage picture = LoadProgramPicture(GetSeasonalPicturePath(f.CalMonth));
    f.MonthPicture = picture;
    if (Pictures)
        Pictures->CalendarPicture = picture;
    showIn(f.StarSignImage, picture);
    WhenPageBuilt(pgOptions, &ThumbNail0, [this, picture] { showIn(ThumbNail0, picture); });
}

// ---- Brightness -------------------------------------------------------------------------------

namespace {

// A page picture at its bar's brightness, always from its unchanged source; worked out when the
// picture is first drawn or read, so that the pages not shown at start-up cost nothing before
// the window's first paint.
void applyBrightness(ui::TImage *image, const base::DeferredPicture &source, const ui::TTrackBar *bar)
{
    if (image && !source.isEmpty())
        image->setPictureSource(
            [source, d = bar ? bar->Position() : 0] { return app::BrightenedCopy(source.image(), d); });
}

void showBrightness(ui::TLabel *label, int position)
{
    if (label)
        label->setCaption(QLatin1Char('[') + QString::number(position) + QLatin1Char(']'));
}

}  // namespace

namespace app {

base::DeferredPicture WorkPicture(const QImage &picture, const QByteArray &bytes)
{
    const QImage work = picture.convertToFormat(QImage::Format_RGB888);
    if (bytes.isEmpty())
        return work;
    return base::DeferredPicture::Remakeable(
        work, [bytes] { return base::DecodePictureBytes(bytes).convertToFormat(QImage::Format_RGB888); });
}

void ShowThumbnail(ui::TImage *thumbnail, const QImage &picture)
{
    if (!thumbnail)
        return;
    if (picture.isNull() || picture.hasAlphaChannel() || thumbnail->size().isEmpty()) {
        thumbnail->setPicture(picture);
        return;
    }
    // Drawn once at its size, as the control draws a picture stretched over it: the Options page
    // then needs none of the page pictures themselves, which go while their pages are hidden.
    QImage small(thumbnail->size(), QImage::Format_RGB32);
    small.fill(Qt::white);
    QPainter p(&small);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(small.rect(), picture);
    p.end();
    thumbnail->setPicture(small);
}

// A bar stands in its page's statistics line, which makes way while the bar shows: the page has
// no other strip a bar fits in without hiding a text.
void ShowBrightnessBar(TForm1 &f, ui::TTrackBar *bar, bool shown)
{
    if (!bar)
        return;
    const std::pair<ui::TTrackBar *, ui::TLabel *> lines[] = {{f.TrackBar1.ifBuilt(), f.EventLabel194.ifBuilt()},
                                                              {f.TrackBar3.ifBuilt(), f.MoonLabel197.ifBuilt()},
                                                              {f.TrackBar4.ifBuilt(), f.AstroLabel20.ifBuilt()}};
    bar->setVisible(shown);
    if (shown)
        bar->raise();
    for (const auto &[b, line] : lines)
        if (b == bar && line)
            line->setVisible(!shown);
}

}  // namespace app

namespace {

void toggle(TForm1 &f, ui::TTrackBar *shown, std::initializer_list<ui::TTrackBar *> hidden)
{
    if (shown)
        app::ShowBrightnessBar(f, shown, !shown->isVisible());
    for (ui::TTrackBar *bar : hidden)
        app::ShowBrightnessBar(f, bar, false);
}

}  // namespace

void AppModule::ApplyEventsImageBrightness()
{
    TForm1 &f = form();
    applyBrightness(f.EventsImage.ifBuilt(), Pictures->EventsWork, f.TrackBar1.ifBuilt());
}

void AppModule::ApplyMoonImageBrightness()
{
    TForm1 &f = form();
    applyBrightness(f.MoonPhaseImage.ifBuilt(), Pictures->MoonWork, f.TrackBar3.ifBuilt());
}

void AppModule::ApplySunMoonImageBrightness()
{
    TForm1 &f = form();
    applyBrightness(f.SunAndMoonImage.ifBuilt(), Pictures->SunMoonWork, f.TrackBar4.ifBuilt());
}

void AppModule::TrackBar1Change(QObject *)
{
    ApplyEventsImageBrightness();
    EventsBrightness = form().TrackBar1->Position();
    showBrightness(dxfLabel15.ifBuilt(), EventsBrightness);
}

void AppModule::TrackBar3Change(QObject *)
{
    ApplyMoonImageBrightness();
    MoonBrightness = form().TrackBar3->Position();
    showBrightness(dxfLabel16.ifBuilt(), MoonBrightness);
}

void AppModule::TrackBar4Change(QObject *)
{
    ApplySunMoonImageBrightness();
    AstronomyBrightness = form().TrackBar4->Position();
    showBrightness(dxfLabel17.ifBuilt(), AstronomyBrightness);
}

// A page with a brightness bar gets it when built: the bar, its value label over the page's own
// controls, the brightness step 73 restored, and its picture once step 39's work has decoded it.
void AppModule::GiveBrightnessBar(PageIndex page)
{
    TForm1 &f = form();
    // The brightness bars of the three page pictures and their value labels, which show while
    // "View Brightness Controls" is on; a click on a label shows or hides its bar.
    struct Bar {
        PageIndex page;
        ui::TTrackBar *bar;
        ui::TLabel **value;
        const char *valueName;
        void (AppModule::*valueClick)(QObject *);
        int brightness;
        int top;  // in its page's statistics line
        void (AppModule::*change)(QObject *);
        void (AppModule::*apply)();
    };
    const Bar bars[] = {
        {pgEvents, f.TrackBar1.ifBuilt(), dxfLabel15.place(), "dxfLabel15", &AppModule::dxfLabel15Click,
         EventsBrightness, 352, &AppModule::TrackBar1Change, &AppModule::ApplyEventsImageBrightness},
        {pgMoonPhases, f.TrackBar3.ifBuilt(), dxfLabel16.place(), "dxfLabel16", &AppModule::dxfLabel16Click,
         MoonBrightness, 336, &AppModule::TrackBar3Change, &AppModule::ApplyMoonImageBrightness},
        {pgAstronomy, f.TrackBar4.ifBuilt(), dxfLabel17.place(), "dxfLabel17", &AppModule::dxfLabel17Click,
         AstronomyBrightness, 336, &AppModule::TrackBar4Change, &AppModule::ApplySunMoonImageBrightness}};
    for (const Bar &b : bars) {
        if (b.page != page || !b.bar)
            continue;
        auto *label = FixedLabel(this->*PageTable()[std::size_t(page)].sheet, QLatin1String(b.valueName), 526, 354, 40,
                                 14, ui::taRightJustify, 11, true);
        label->setCaption(QStringLiteral("[0]"));
        label->setFontColor(ui::clWhite);
        label->setHint(QStringLiteral("Brightness"));
        label->setCursor(Qt::PointingHandCursor);
        label->setVisible(startupStepsRun_ >= 34 && ShowBrightnessControls);
        label->OnClick = Handler(f, b.valueClick);
        *b.value = label;
        setBrightnessBar(b.bar, Handler(f, b.change), b.top);
        if (startupStepsRun_ >= 73)
            b.bar->setPosition(b.brightness);
        if (Pictures)
            (this->*b.apply)();
    }
}

void AppModule::dxfLabel15Click(QObject *) { toggle(form(), form().TrackBar1.ifBuilt(), {form().TrackBar3.ifBuilt()}); }
void AppModule::dxfLabel16Click(QObject *) { toggle(form(), form().TrackBar3.ifBuilt(), {form().TrackBar1.ifBuilt()}); }
void AppModule::dxfLabel17Click(QObject *)
{
    toggle(form(), form().TrackBar4.ifBuilt(), {form().TrackBar1.ifBuilt(), form().TrackBar3.ifBuilt()});
}

// ---- Choosing pictures ------------------------------------------------------------------------

// The picture the user picks in the open-picture dialog, decoded; a null picture when the
// dialog was cancelled or the file is refused: one that is not a ".jpg" file or cannot be
// decoded is refused with a message, and what is shown stays.
QImage AppModule::ChoosePicture(QString &path)
{
    platform::Dialogs &dialogs = *form().Platform().dialogs;
    path = dialogs.openFileName(QStringLiteral("Open"), AppPath(QStringLiteral("Backgrounds")), kPictureFilter);
    QImage picture;
    if (path.isEmpty())
        return picture;
    if (!app::IsAcceptedPictureFile(path)) {
        dialogs.messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), app::NotAPictureText(path),
                           platform::BtnOk);
        return picture;
    }
    if (!base::ReadPictureFile(path, picture)) {
        dialogs.messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                           QStringLiteral("The picture\r\r") + path +
                               QStringLiteral("\r\rcannot be read. The picture shown is kept."),
                           platform::BtnOk);
        return QImage();
    }
    return picture;
}

void AppModule::ChoosePagePicture(QString &setting, ui::TImage *thumbnail, base::DeferredPicture &source,
                                  void (AppModule::*brightness)())
{
    QString path;
    const QImage picture = ChoosePicture(path);
    if (picture.isNull())
        return;
    setting = path;
    app::ShowThumbnail(thumbnail, picture);
    source = picture.convertToFormat(QImage::Format_RGB888);
    (this->*brightness)();
}

void AppModule::Thumbnail2Click(QObject *)
{
    ChoosePagePicture(EventsPicturePath, Thumbnail2, Pictures->EventsWork, &AppModule::ApplyEventsImageBrightness);
}

void AppModule::ThumbNail1Click(QObject *)
{
    ChoosePagePicture(MoonPhasePicturePath, ThumbNail1, Pictures->MoonWork, &AppModule::ApplyMoonImageBrightness);
}

void AppModule::Thumbnail3Click(QObject *)
{
    ChoosePagePicture(AstronomyPicturePath, Thumbnail3, Pictures->SunMoonWork, &AppModule::ApplySunMoonImageBrightness);
}

void AppModule::ThumbNail0Click(QObject *)
{
    TForm1 &f = form();
    const int answer = f.Platform().dialogs->messageBox(
        platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
        QStringLiteral("Do you wish to use a user-defined calendar image?"), platform::BtnYes | platform::BtnNo);
    if (answer == platform::BtnNo) {
        UserCalendarImage = false;
        if (UserImageCheckBox)
            UserImageCheckBox->setChecked(false);
        ChangeView();
        return;
    }
    QString path;
    const QImage picture = ChoosePicture(path);
    if (picture.isNull())
        return;
    UserCalendarImagePath = path;
    f.MonthPicture = picture;
    if (Pictures)
        Pictures->CalendarPicture = picture;
    showIn(f.StarSignImage, picture);
    showIn(ThumbNail0.ifBuilt(), picture);
    UserCalendarImage = true;
    if (UserImageCheckBox)
        UserImageCheckBox->setChecked(true);
}
