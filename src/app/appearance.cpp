// The calendar's look: the font face and size of the 159 calendar labels with the grid's
// re-layout by size, the colours of the two status panels, and the ten saved appearance
// schemes with their ring of save slots. Only the scheme handlers write a file, at once.
#include "app/form1.h"

#include "app/core/appearance_rules.h"
#include "app/core/settings_store.h"
#include "app/program_fonts.h"
#include "app/startup_controls.h"
#include "app/startup_pictures.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

using namespace ui::kit;

namespace {

// The preview's weekday headers and the first five rows of its cells go by column; the sixth
// row is numbered on.
constexpr int kPreviewHeaderNames[7] = {282, 288, 294, 300, 306, 312, 322};
constexpr int kPreviewLeft = 286, kPreviewTop = 118, kPreviewCell = 22, kPreviewRow = 12;
// The smallest size a grid's labels are fitted down to.
constexpr int kSmallestGridPoints = 6;

// The cell a calendar label was built for, kept from its first fit on; the preview's cells are
// too small for the larger sizes: their labels take the largest size up to the one asked for at
// which two digits fit their cell. Kept here rather than as properties of the labels, which Qt
// finds by name through every property of the label's classes: a start fits the labels some
// five hundred times.
struct CellFit {
    std::optional<QRect> cell;
    bool shrinkToCell = false;
};

CellFit &cellFitOf(ui::TLabel *label)
{
    static auto *fits = new QHash<const QObject *, CellFit>;  // lives as long as the program
    auto it = fits->find(label);
    if (it == fits->end()) {
        it = fits->insert(label, CellFit());
        QObject::connect(label, &QObject::destroyed, [label] { fits->remove(label); });
    }
    return it.value();
}

// The cell a calendar label was built for.
QRect cellOf(ui::TLabel *label)
{
    CellFit &fit = cellFitOf(label);
    if (!fit.cell)
        fit.cell = label->geometry();
    return *fit.cell;
}

// A calendar label keeps the cell it was built for while its text fits; a larger font grows it
// about the cell's middle (a right-justified label to the left), so no digit is cut off. The
// labels are transparent: a grown label covers no neighbour's text.
void fitToFont(ui::TLabel *label)
{
    const CellFit &fit = cellFitOf(label);
    const QRect cell = cellOf(label);
    const QString digits = QStringLiteral("88");
    if (fit.shrinkToCell) {
        QFont font = label->font();
        auto fits = [&cell, &digits, label](const QFont &f) {
            const int wide = std::max(ui::textAdvance(f, label->text()), ui::textAdvance(f, digits));
            return QFontMetrics(f).ascent() <= cell.height() && wide + 2 <= cell.width();
        };
        while (font.pointSize() > kSmallestGridPoints && !fits(font))
            font.setPointSize(font.pointSize() - 1);
        label->setFont(font);
        return;
    }
    const QFont font = label->font();
    const int width =
        std::max({cell.width(), ui::textAdvance(font, label->text()) + 2, ui::textAdvance(font, digits) + 2});
    const int height = std::max(cell.height(), QFontMetrics(font).height());
    const int left = label->Alignment() == ui::taRightJustify ? cell.right() + 1 - width
                     : label->Alignment() == ui::taCenter     ? cell.center().x() - width / 2
                                                              : cell.left();
    label->setGeometry(left, cell.center().y() - height / 2, width, height);
}

// A calendar label's face and size, then its fit: a label is fitted once for both.
void giveCalendarFont(ui::TLabel *label, const std::optional<QString> &face, std::optional<int> points)
{
    QFont font = label->font();
    if (face)
        font.setFamily(*face);
    if (points)
        font.setPointSize(*points);
    label->setFont(font);
    fitToFont(label);
}

// The labels of a month grid of the window (the Calendar page's or the Mini-View's): the
// weekday headers, and the day cells with the week numbers.
struct GridLabels {
    std::vector<ui::TLabel *> headers, numbers;
};

// The room a right-justified grid label's text has across: from the right edge of the
// nearest cell left of it in its row to its own right edge; none when no cell lies left of it
// (its own cell's width is its room then).
std::optional<int> roomAfterNeighbour(ui::TLabel *label, const std::vector<ui::TLabel *> &row)
{
    const QRect cell = cellOf(label);
    std::optional<int> left;
    for (ui::TLabel *other : row) {
        const QRect o = cellOf(other);
        const bool sameRow = o.top() <= cell.bottom() && cell.top() <= o.bottom();
        if (other != label && sameRow && o.right() < cell.right())
            left = std::max(left.value_or(o.right()), o.right());
    }
    if (!left)
        return std::nullopt;
    return cell.right() - *left;
}

// The size a month grid's labels take for the face and size asked for. The grids' cells are
// laid out for the smaller sizes: at a larger one neighbouring texts touch and read as one
// ("TuWe", Sunday's "6" beside week "49" as "649"). The grid then takes, in all its labels,
// the largest size below the one asked for at which every label's widest text stands a word
// space (a quarter of the letters' size) clear of the cell left of it and its letters keep to
// its cell's height. Its widest texts: two digits, and in a header any weekday's name (the
// headers take them in either week order).
int sizeKeepingCellsApart(const GridLabels &grid, const std::optional<QString> &face, int points)
{
    QStringList headerTexts{QStringLiteral("88")};
    for (int weekday = 0; weekday < 7; ++weekday)
        headerTexts << base::ShortDayNameMonFirst(weekday).left(2);
    const QStringList numberTexts{QStringLiteral("88")};
    struct Cell {
        ui::TLabel *label;
        const QStringList *texts;
        std::optional<int> room;  // past the cell left of it
    };
    std::vector<Cell> cells;
    for (ui::TLabel *l : grid.headers)
        cells.push_back({l, &headerTexts, roomAfterNeighbour(l, grid.headers)});
    for (ui::TLabel *l : grid.numbers)
        cells.push_back({l, &numberTexts, roomAfterNeighbour(l, grid.numbers)});
    // The labels of a grid share a font or two: each is measured once a size.
    struct Measures {
        int widest, wordSpace, ascent;
    };
    QHash<std::pair<QFont, const QStringList *>, Measures> measured;
    const auto holds = [&face, &measured](const Cell &c, int size) {
        QFont font = c.label->font();
        if (face)
            font.setFamily(*face);
        font.setPointSize(size);
        auto m = measured.find({font, c.texts});
        if (m == measured.end()) {
            int widest = 0;
            for (const QString &text : *c.texts)
                widest = std::max(widest, ui::textAdvance(font, text));
            m = measured.insert({font, c.texts},
                                {widest, (QFontInfo(font).pixelSize() + 3) / 4, QFontMetrics(font).ascent()});
        }
        const QRect cell = cellOf(c.label);
        const int across = c.room ? m->widest + m->wordSpace : m->widest;
        return across <= c.room.value_or(cell.width()) && m->ascent <= cell.height();
    };
    int size = points;
    while (size > kSmallestGridPoints &&
           !std::all_of(cells.begin(), cells.end(), [&](const Cell &c) { return holds(c, size); }))
        --size;
    return size;
}

// A month grid's labels in the face given and the size that keeps their texts apart; answers
// that size.
int giveGridFont(const GridLabels &grid, const std::optional<QString> &face, int points)
{
    const int size = sizeKeepingCellsApart(grid, face, points);
    for (const std::vector<ui::TLabel *> *labels : {&grid.headers, &grid.numbers})
        for (ui::TLabel *label : *labels)
            giveCalendarFont(label, face, size);
    return size;
}

// The window's month grids: the Calendar page's, and the Mini-View's once its page is built.
struct WindowGrids {
    GridLabels calendar;
    std::optional<GridLabels> miniView;
};

WindowGrids windowGrids(const TForm1 &f)
{
    const auto grid = [](const auto &headers, const auto &days, const auto &weeks) {
        GridLabels g{{headers.begin(), headers.end()}, {days.begin(), days.end()}};
        g.numbers.insert(g.numbers.end(), weeks.begin(), weeks.end());
        std::erase(g.headers, nullptr);
        std::erase(g.numbers, nullptr);
        return g;
    };
    WindowGrids grids{grid(f.CalHeaderLabels, f.CalDayLabels, f.CalWeekLabels), std::nullopt};
    const auto *headers = f.MiniViewHeaderLabels.ifBuilt();
    const auto *days = f.MiniViewDayLabels.ifBuilt();
    const auto *weeks = f.MiniViewWeekLabels.ifBuilt();
    if (headers && days && weeks)
        grids.miniView = grid(*headers, *days, *weeks);
    return grids;
}

// Sets an up-down's position without the change its edit runs.
void showPosition(ui::TUpDown *upDown, ui::TEdit *edit, int position)
{
    if (!upDown)
        return;
    auto change = edit ? std::move(edit->OnChange) : ui::TNotifyEvent();
    if (edit)
        edit->OnChange = nullptr;
    upDown->setPosition(position);
    if (edit)
        edit->OnChange = std::move(change);
}

template <class T>
void setTop(T *control, int top)
{
    if (control)
        control->move(control->x(), top);
}

// The Mini-View's grid, once its page is built, in the face given and the size that keeps its
// texts apart; its header line sits by that size.
void fitMiniViewGrid(const TForm1 &f, const std::optional<QString> &face, int points)
{
    if (const std::optional<GridLabels> grid = windowGrids(f).miniView)
        setTop(f.Bevel2.ifBuilt(), app::GridLayoutForFontSize(giveGridFont(*grid, face, points)).miniViewHeaderLineTop);
}

// The Options page's preview labels, once built: each shrinks to its cell, and then all of a
// row to the smallest of them, so that a row's names ("We" is the widest) stand in one size on
// one line.
template <class Row>
void givePreviewFont(const Row *row, const std::optional<QString> &face, std::optional<int> points)
{
    if (!row)
        return;
    int smallest = std::numeric_limits<int>::max();
    for (ui::TLabel *l : *row) {
        giveCalendarFont(l, face, points);
        smallest = std::min(smallest, l->font().pointSize());
    }
    for (ui::TLabel *l : *row)
        if (l->font().pointSize() != smallest) {
            QFont font = l->font();
            font.setPointSize(smallest);
            l->setFont(font);
        }
}

void setBrush(ui::TShape *shape, int colour)
{
    if (shape)
        shape->setBrushColor(colour);
}

// Shows a font name in a font list; a font that is not installed is added, so the list shows
// the name the labels ask for.
void showFontName(ui::TComboBox *box, const QString &name)
{
    if (!box)
        return;
    int index = box->Items().indexOf(name);
    if (index < 0 && !name.isEmpty())
        index = box->Add(name);
    box->setItemIndex(index);
}

}  // namespace

void AppModule::BuildAppearanceControls()
{
    TForm1 &f = form();
    ui::TTabSheet *page = PreferencesTabSheet;
    const QStringList fonts = QFontDatabase::families();

    CalendarFontBox = new ui::TGroupBox(page, QStringLiteral("CalendarFontBox"), QStringLiteral("Calendar Font"));
    CalendarFontBox->setBounds(2, 92, 282, 60);
    dxfFontBox = new ui::TComboBox(CalendarFontBox, QStringLiteral("dxfFontBox"));
    dxfFontBox->setBounds(8, 14, 170, 21);
    dxfFontBox->setItems(fonts);
    dxfFontBox->setHint(QStringLiteral("Select Calendar Font"));
    dxfFontBox->OnChange = Handler(f, &AppModule::dxfFontBoxChange);
    // The second font list is kept on the current font out of sight.
    ComboBox1 = new ui::TComboBox(page, QStringLiteral("ComboBox1"));
    ComboBox1->setBounds(2, 92, 170, 21);
    ComboBox1->setItems(fonts);
    ComboBox1->setVisible(false);
    ComboBox1->OnChange = Handler(f, &AppModule::ComboBox1Change);
    Edit1 = new ui::TEdit(CalendarFontBox, QStringLiteral("Edit1"));
    Edit1->setBounds(184, 14, 51, 21);
    Edit1->setReadOnly(true);
    UpDown4 = new ui::TUpDown(CalendarFontBox, QStringLiteral("UpDown4"));
    UpDown4->setMin(app::kMinCalendarFontSize);
    UpDown4->setMax(app::kMaxCalendarFontSize);
    UpDown4->setThousands(false);
    UpDown4->setAssociate(Edit1);
    // The size the labels have, shown before the edit's change is wired.
    UpDown4->setPosition(CalendarFontPoints > 0 ? CalendarFontPoints : app::kMinCalendarFontSize);
    Edit1->OnChange = Handler(f, &AppModule::Edit1Change);
    UpDown4->setHint(QStringLiteral("Change Font Size"));
    Edit1->setHint(QStringLiteral("Change Font Size"));
    ComboBox3 = new ui::TComboBox(CalendarFontBox, QStringLiteral("ComboBox3"));
    ComboBox3->setBounds(8, 37, 170, 21);
    ComboBox3->setHint(QStringLiteral("Select Calendar Font"));
    ComboBox3->setDropDownCount(10);
    ComboBox3->OnChange = Handler(f, &AppModule::ComboBox3Change);
    Button3 = new ui::TButton(CalendarFontBox, QStringLiteral("Button3"), QStringLiteral("Save Scheme"));
    Button3->setBounds(184, 36, 90, 22);
    Button3->setHint(QStringLiteral("Save Calendar Appearance"));
    Button3->OnClick = Handler(f, &AppModule::Button3Click);

    // The preview: a top sample, the month grid with its weekday headers, a bottom sample.
    Shape7 = MakeBand(page, QStringLiteral("Shape7"), kPreviewLeft, kPreviewTop, 7 * kPreviewCell, kPreviewRow);
    Label70 = FixedLabel(page, QStringLiteral("Label70"), kPreviewLeft + 2, kPreviewTop, 7 * kPreviewCell - 4,
                         kPreviewRow, ui::taCenter, 9);
    Label70->setCaption(QStringLiteral("Saturday, 1st June 2002"));
    Label70->setFontColor(ui::clWhite);
    Label70->OnMouseDown = Handler(f, &AppModule::Label70MouseDown);
    auto *field = new ui::TShape(page, QStringLiteral("PreviewField"));
    field->setBounds(kPreviewLeft, kPreviewTop + kPreviewRow, 7 * kPreviewCell, 7 * kPreviewRow + 2);
    field->setPenColor(ui::clSilver);
    for (int c = 0; c < 7; ++c) {
        auto *h =
            FixedLabel(page, QStringLiteral("Label%1").arg(kPreviewHeaderNames[c]), kPreviewLeft + c * kPreviewCell,
                       kPreviewTop + kPreviewRow + 1, kPreviewCell - 2, kPreviewRow, ui::taRightJustify);
        h->setFontColor(ui::clNavy);
        h->setCaption(base::ShortDayNameMonFirst(c).left(2));
        cellFitOf(h).shrinkToCell = true;
        PreviewHeaderLabels.places()[std::size_t(c)] = h;
    }
    for (int cell = 0; cell < 42; ++cell) {
        const int row = cell / 7, column = cell % 7;
        const int number = row < 5 ? kPreviewHeaderNames[column] + 1 + row : 334 + column;
        auto *l = FixedLabel(page, QStringLiteral("Label%1").arg(number), kPreviewLeft + column * kPreviewCell,
                             kPreviewTop + kPreviewRow + 1 + (row + 1) * kPreviewRow, kPreviewCell - 2, kPreviewRow,
                             ui::taRightJustify);
        cellFitOf(l).shrinkToCell = true;
        PreviewDayLabels.places()[std::size_t(cell)] = l;
    }
    Shape8 = MakeBand(page, QStringLiteral("Shape8"), kPreviewLeft, kPreviewTop + 8 * kPreviewRow + 3, 7 * kPreviewCell,
                      kPreviewRow);
    Label71 = FixedLabel(page, QStringLiteral("Label71"), kPreviewLeft + 2, Shape8->y(), 7 * kPreviewCell - 4,
                         kPreviewRow, ui::taCenter, 9);
    Label71->setCaption(QStringLiteral("Moonrise: 07:53, Moonset: 19:49"));
    Label71->setFontColor(ui::clWhite);
    Label71->OnMouseDown = Handler(f, &AppModule::Label71MouseDown);

    // The colour grid, hidden until a panel is left-clicked: two rows of eight where the
    // first row of "Calendar Settings" is.
    ColorGrid2 = new ui::TColorGrid(CalendarSettingsBox, QStringLiteral("ColorGrid2"));
    ColorGrid2->setGridOrdering(ui::go8x2);
    ColorGrid2->setBounds(8, 14, 160, 22);
    ColorGrid2->setVisible(false);
    ColorGrid2->OnClick = Handler(f, &AppModule::ColorGrid2Click);
    SaveColourButton2 =
        new ui::TButton(CalendarSettingsBox, QStringLiteral("SaveColourButton2"), QStringLiteral("Save Font Colour"));
    SaveColourButton2->setBounds(172, 13, 104, 24);
    SaveColourButton2->setVisible(false);
    SaveColourButton2->OnClick = Handler(f, &AppModule::SaveColourButton2Click);

    // The font, size, schemes and colours in force; the preview's labels take the calendar's
    // font (a page built before the start gives every calendar label the smallest size, as
    // the start's own fitting replaces).
    ShowAppearanceControls();
    ApplyPanelColours();
    if (CalendarFontPoints == 0) {
        ApplyCalendarFont(std::nullopt, app::kMinCalendarFontSize);
        return;
    }
    FitNewPageToCalendarFont(pgOptions);
}

// The labels of a page made after the calendar font was given take the face and size in force
// then; the Mini-View's header line takes its place by the size.
void AppModule::FitNewPageToCalendarFont(PageIndex page)
{
    if (page == pgMiniView) {
        fitMiniViewGrid(form(), CalendarFontFace, ShownCalendarFontSize());
    } else if (page == pgOptions) {
        const auto points = [this] {
            return CalendarFontPoints > 0 ? std::optional<int>(CalendarFontPoints) : std::nullopt;
        };
        givePreviewFont(PreviewHeaderLabels.ifBuilt(), CalendarFontFace, points());
        givePreviewFont(PreviewDayLabels.ifBuilt(), CalendarFontFace, points());
    }
}

// The Calendar page's colour grid, one row of sixteen, made when a panel's line is first
// left-clicked.
void AppModule::BuildCalendarColourGrid()
{
    if (ColorGrid1)
        return;
    TForm1 &f = form();
    ColorGrid1 = new ui::TColorGrid(CalendarTabSheet, QStringLiteral("ColorGrid1"));
    ColorGrid1->setGridOrdering(ui::go16x1);
    ColorGrid1->setBounds(4, 300, 224, 14);
    ColorGrid1->setVisible(false);
    ColorGrid1->OnClick = Handler(f, &AppModule::ColorGrid1Click);
    SaveColourButton =
        new ui::TButton(CalendarTabSheet, QStringLiteral("SaveColourButton"), QStringLiteral("Save Colour"));
    SaveColourButton->setBounds(230, 296, 70, 22);
    SaveColourButton->setVisible(false);
    SaveColourButton->OnClick = Handler(f, &AppModule::SaveColourButtonClick);
}

// The status panels' lines choose the panel whose colours a click edits.
void AppModule::WireColourPanelClicks()
{
    TForm1 &f = form();
    for (ui::TLabel *line : {f.Label489, f.Label490, f.Label493})
        if (line)
            line->OnMouseDown = Handler(f, &AppModule::Label489MouseDown);
    for (ui::TLabel *line : {f.Label279, f.Label374})
        if (line)
            line->OnMouseDown = Handler(f, &AppModule::Label279MouseDown);
    if (f.Shape45)
        f.Shape45->OnMouseDown = Handler(f, &AppModule::Shape45MouseDown);
}

// The appearance controls from what is in force, without running their handlers.
void AppModule::ShowAppearanceControls()
{
    if (!dxfFontBox)
        return;
    FillFirstRunFontListsIfDue();
    showFontName(dxfFontBox.ifBuilt(), FontBoxName);
    ComboBox1->setItemIndex(ComboBox1->Items().indexOf(FontBoxName));
    showPosition(UpDown4.ifBuilt(), Edit1.ifBuilt(),
                 CalendarFontPoints > 0 ? CalendarFontPoints : app::kMinCalendarFontSize);
    QStringList items;
    for (int n : SchemeListRecords)
        items << app::SchemeItemText(AppearanceSchemes[n]);
    ComboBox3->setItems(items);
    ComboBox3->setItemIndex(SchemeRow);
}

// ---- Font face and size -----------------------------------------------------------------------

std::vector<ui::TLabel *> AppModule::CalendarFontLabels() const
{
    const TForm1 &f = form();
    std::vector<ui::TLabel *> labels;
    auto add = [&labels](const auto &group) {
        for (ui::TLabel *l : group)
            if (l)
                labels.push_back(l);
    };
    // The labels of pages not built yet are fitted by their pages' builds.
    auto addIfBuilt = [&add](const auto &group) {
        if (const auto *row = group.ifBuilt())
            add(*row);
    };
    add(f.CalHeaderLabels);
    add(f.CalDayLabels);
    add(f.CalWeekLabels);
    addIfBuilt(f.MiniViewHeaderLabels);
    addIfBuilt(f.MiniViewDayLabels);
    addIfBuilt(f.MiniViewWeekLabels);
    addIfBuilt(PreviewHeaderLabels);
    addIfBuilt(PreviewDayLabels);
    return labels;
}

void AppModule::dxfFontBoxChange(QObject *)
{
    FontBoxName = dxfFontBox->Text();
    ApplyCalendarFont(dxfFontBox->Text(), std::nullopt);
}

// A font that is not installed leaves the list without a selection: the faces stay.
void AppModule::ComboBox1Change(QObject *)
{
    if (ComboBox1->ItemIndex() < 0)
        return;
    ApplyCalendarFont(ComboBox1->Text(), std::nullopt);
}

void AppModule::Edit1Change(QObject *) { ApplyCalendarFont(std::nullopt, UpDown4->Position()); }

// Nothing is redrawn: the markers take the new offset at the next date change.
void AppModule::ApplyCalendarFont(const std::optional<QString> &face, std::optional<int> points)
{
    TForm1 &f = form();
    if (points)
        CalendarFontPoints = *points;
    if (face)
        CalendarFontFace = face;
    const std::vector<ui::TLabel *> labels = CalendarFontLabels();
    // A face the system's fonts do not hold may be one of the program's own (or the grid's own
    // name for one): those are registered before any label is fitted to it.
    if (!labels.empty() && !ProgramFontsComplete()) {
        QFont font = labels.front()->font();
        if (face)
            font.setFamily(*face);
        if (points)
            font.setPointSize(*points);
        if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0)
            EnsureProgramFonts();
    }
    // The window's grids take the size that keeps their cells' texts apart, and their lines
    // and markers sit by that size; the preview's labels shrink to their cells one by one.
    const app::GridLayoutBySize layout =
        app::GridLayoutForFontSize(giveGridFont(windowGrids(f).calendar, face, ShownCalendarFontSize()));
    setTop(f.Bevel8, layout.headerLineTop);
    setTop(f.Bevel7, layout.weekLineTop);
    for (ui::TShape *marker : {f.Shape9, f.Shape10})
        if (marker)
            marker->setHeight(layout.markerHeight);
    f.LargeCalendarFont = layout.largeCalendarFont;
    fitMiniViewGrid(f, face, ShownCalendarFontSize());
    givePreviewFont(PreviewHeaderLabels.ifBuilt(), face, points);
    givePreviewFont(PreviewDayLabels.ifBuilt(), face, points);
}

// ---- Panel colours ----------------------------------------------------------------------------

void AppModule::ApplyPanelColours()
{
    TForm1 &f = form();
    for (ui::TLabel *l :
         {f.Label489, f.Label490, f.Label492, f.Label493, f.Label487, f.Label447.ifBuilt(), Label70.ifBuilt()})
        if (l)
            l->setFontColor(TopTextColour);
    // The Mini-View's moon line sits on the same bottom band as its sun line.
    for (ui::TLabel *l : {f.Label374, f.Label279, f.Label109, f.Label102, f.Label448.ifBuilt(), f.Label446.ifBuilt(),
                          Label71.ifBuilt()})
        if (l)
            l->setFontColor(BottomTextColour);
    for (ui::TPanel *p : {f.Panel14, f.Panel3})
        if (p)
            p->setColor(TopBackColour);
    for (ui::TShape *s : {f.Shape32, f.Shape45.ifBuilt(), Shape7.ifBuilt()})
        setBrush(s, TopBackColour);
    for (ui::TShape *s : {f.Shape6, f.Shape47.ifBuilt(), Shape8.ifBuilt()})
        setBrush(s, BottomBackColour);
}

void AppModule::ChangeBackground1Colour(ui::MouseButton Button)
{
    TForm1 &f = form();
    const bool top = ColourTarget == 1 || ColourTarget == 3;
    if (Button == ui::mbRight) {
        int colour = top ? (f.Panel14 ? f.Panel14->Color() : TopBackColour)
                         : (f.Shape6 ? f.Shape6->BrushColor() : BottomBackColour);
        if (!f.Platform().dialogs->chooseColour(colour))
            return;
        (top ? TopBackColour : BottomBackColour) = colour;
        ApplyPanelColours();
    } else if (Button == ui::mbLeft) {
        const bool calendarPage = ColourTarget == 1 || ColourTarget == 2;
        // The Mini-View's top line opens this page's grid until a panel is chosen.
        if (calendarPage)
            BuildCalendarColourGrid();
        else
            BuildPage(pgOptions);
        ui::TColorGrid *grid = calendarPage ? ColorGrid1 : ColorGrid2;
        ui::TButton *done = calendarPage ? SaveColourButton : SaveColourButton2;
        grid->setVisible(true);
        done->setVisible(true);
        grid->raise();
        done->raise();
        // The grid on this page opens where the first row of options is.
        if (!calendarPage)
            for (ui::TCheckBox *box : std::initializer_list<ui::TCheckBox *>{Hour24CheckBox, SunMonCheckBox})
                box->setVisible(false);
    }
}

void AppModule::Label489MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ColourTarget = 1;
    ChangeBackground1Colour(Button);
}

void AppModule::Label279MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ColourTarget = 2;
    ChangeBackground1Colour(Button);
}

void AppModule::Label70MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ColourTarget = 3;
    ChangeBackground1Colour(Button);
}

void AppModule::Label71MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ColourTarget = 4;
    ChangeBackground1Colour(Button);
}

// The Mini-View's top line edits whichever panel was chosen last.
void AppModule::Shape45MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ChangeBackground1Colour(Button);
}

void AppModule::ColorGrid1Click(QObject *)
{
    const int c = ColorGrid1->ForegroundColor();
    (ColourTarget == 1 || ColourTarget == 3 ? TopTextColour : BottomTextColour) = c;
    ApplyPanelColours();
}

void AppModule::ColorGrid2Click(QObject *)
{
    const int c = ColorGrid2->ForegroundColor();
    if (ColourTarget == 1 || ColourTarget == 3)
        TopTextColour = c;
    else if (ColourTarget == 2 || ColourTarget == 4)
        BottomTextColour = c;
    else
        return;
    ApplyPanelColours();
}

void AppModule::SaveColourButtonClick(QObject *)
{
    ColorGrid1->setVisible(false);
    SaveColourButton->setVisible(false);
}

void AppModule::SaveColourButton2Click(QObject *)
{
    ColorGrid2->setVisible(false);
    SaveColourButton2->setVisible(false);
    Hour24CheckBox->setVisible(true);
    SunMonCheckBox->setVisible(true);
}

// ---- Schemes ----------------------------------------------------------------------------------

namespace {

// Writes the 72 scheme keys; a file that cannot be written keeps what it held, and the user is
// told what was not saved.
app::SaveResult writeSchemes(TForm1 &f) { return app::WriteAppearanceSchemes(f, startup::SettingsFolderOf(f)); }

void tellSchemesNotSaved(TForm1 &f, const app::SaveResult &r)
{
    if (!r.ok())
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                         r.failures.join(QLatin1Char('\r')) +
                                             QStringLiteral("\r\rThe appearance schemes are not saved."),
                                         platform::BtnOk);
}

}  // namespace

void AppModule::Button3Click(QObject *) { tellSchemesNotSaved(form(), SaveShownScheme()); }

app::SaveResult AppModule::SaveShownScheme()
{
    TForm1 &f = form();
    if (AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    f.setCursor(ProgramBusyCursor());
    FillFirstRunFontListsIfDue();
    // The font and size shown: the page's, or before it is built the ones in force.
    const app::TAppearanceScheme shown{dxfFontBox ? dxfFontBox->Text() : FontBoxName,
                                       UpDown4 ? UpDown4->Position() : ShownCalendarFontSize(),
                                       TopTextColour,
                                       TopBackColour,
                                       BottomTextColour,
                                       BottomBackColour};
    const int slot = app::SaveSchemeInNextSlot(*this, shown);
    const app::SaveResult r = writeSchemes(f);
    SchemeListRecords = app::SchemeListRecords(*this, /*onlySized=*/false);
    SchemeRow = slot - 1;
    ShowAppearanceControls();
    f.unsetCursor();
    return r;
}

int AppModule::ShownCalendarFontSize() const
{
    return CalendarFontPoints > 0 ? CalendarFontPoints : app::kMinCalendarFontSize;
}

void AppModule::ComboBox3Change(QObject *)
{
    TForm1 &f = form();
    const int item = ComboBox3 ? ComboBox3->ItemIndex() : SchemeRow;
    if (item < 0 || item >= SchemeListRecords.size())
        return;
    SchemeRow = item;
    const int k = SchemeListRecords[item];
    const app::TAppearanceScheme working{QString(),       0, TopTextColour, TopBackColour, BottomTextColour,
                                         BottomBackColour};
    app::ChooseScheme(*this, k, working);
    const app::TAppearanceScheme chosen = AppearanceSchemes[k];
    FontBoxName = chosen.FontName;
    const int points = std::clamp(chosen.FontSize, app::kMinCalendarFontSize, app::kMaxCalendarFontSize);
    if (!schemesDueWithCount_)
        tellSchemesNotSaved(f, writeSchemes(f));
    TopTextColour = chosen.TopText;
    TopBackColour = chosen.TopBack;
    BottomTextColour = chosen.BottomText;
    BottomBackColour = chosen.BottomBack;
    ApplyPanelColours();
    ApplyCalendarFont(chosen.FontName, points);
    if (dxfFontBox) {
        showFontName(dxfFontBox.ifBuilt(), FontBoxName);
        ComboBox1->setItemIndex(ComboBox1->Items().indexOf(FontBoxName));
        showPosition(UpDown4.ifBuilt(), Edit1.ifBuilt(), points);
    }
}

// The start-up's part: the stored schemes to the window (and the page's controls once it is
// built), or, with none stored yet, the first scheme from the calendar font and the panel
// colours shown now. The calendar labels are fitted once, at the size that stays.
void AppModule::ApplyStoredAppearance(bool firstScheme)
{
    TForm1 &f = form();
    // The weekday headers have their names before they are fitted: a name can be wider than
    // the two digits a fit otherwise allows for.
    f.WriteWeekdayHeaders();
    if (firstScheme) {
        NextSchemeSlot = 1;
        // The top line's font: the window's, under the program's name for it (the label asks
        // the toolkit for the stand-in's family).
        FontBoxName = f.Label489 ? QString::fromLatin1(app::kWindowFontName) : QString();
        ApplyCalendarFont(std::nullopt, app::kMinCalendarFontSize);
        // The colours the panels have, so the first scheme holds a readable look.
        TopTextColour = f.Label489 ? f.Label489->FontColor() : ui::clWhite;
        TopBackColour = f.Panel14 ? f.Panel14->Color() : ui::clNavy;
        BottomTextColour = f.Label374 ? f.Label374->FontColor() : ui::clWhite;
        BottomBackColour = f.Shape6 ? f.Shape6->BrushColor() : ui::clNavy;
        // The start's own write of the count to the same file follows: a failure stops the start
        // as that write's would.
        if (const app::SaveResult r = SaveShownScheme(); !r.ok())
            throw std::runtime_error(r.failures.first().toStdString());
        return;
    }
    SchemeListRecords = app::SchemeListRecords(*this, /*onlySized=*/true);
    const app::TAppearanceScheme &current = AppearanceSchemes[app::kCurrentScheme];
    SchemeRow = -1;
    for (int i = 0; i < SchemeListRecords.size(); ++i)
        if (app::SchemeItemText(AppearanceSchemes[SchemeListRecords[i]]) == app::SchemeItemText(current)) {
            SchemeRow = i;
            break;
        }
    FontBoxName = current.FontName;
    ApplyCalendarFont(current.FontName,
                      std::clamp(current.FontSize, app::kMinCalendarFontSize, app::kMaxCalendarFontSize));
    if (dxfFontBox) {
        ComboBox1->setItems(QFontDatabase::families());
        ShowAppearanceControls();
    }
    TopTextColour = current.TopText;
    TopBackColour = current.TopBack;
    BottomTextColour = current.BottomText;
    BottomBackColour = current.BottomBack;
    ApplyPanelColours();
}
