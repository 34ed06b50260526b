// Utilities tab layout (initTab3): the jog page (step list, jog and home
// buttons, axis letters and positions, the extruder choice, the motors-off
// button), its filament section (Load and Unload per extruder with their
// temperature selectors), the load and unload panel with its guides, the
// motors-off and home-axis panels and, in the portrait build only, the
// bed-calibration button and page. Runs once at construction; the extruder
// count and the language then fix the guides, the places of the motors-off
// and calibration buttons and the widths of the filament controls.

#include "paintwidget.h"
#include "paintwidget-kit.h"

#include "ui/uiimage.h"

#include <QPainter>
#include <QTransform>

using namespace pagekit;

namespace {

// Text buttons of the panels.
constexpr int TEXT_BUTTON_W = 204;
constexpr int TEXT_BUTTON_H = 79;
// The step rows' and the selector arrows' touch areas reach this far
// beyond the drawn rectangle.
constexpr int TOUCH_MARGIN = 15;
// The filament temperatures: 310 down to 180 in steps of 5, 215 first shown.
constexpr int FILAMENT_TEMPERATURES = 27;
constexpr int FILAMENT_HOTTEST = 310;
constexpr int FILAMENT_STEP = 5;
// This is an index into the list, not a temperature: 310 - 5 * 19 = 215. A change to the hottest
// value or the step moves the first choice unless this index changes with it.
constexpr int FILAMENT_FIRST_SHOWN = 19;
// The selector's arrow picture.
constexpr int ARROW_W = 42;
// Both sizes only place the arrow on its page. arrowPage draws the picture unscaled, so they have
// to agree with the picture that is loaded.
constexpr int ARROW_H = 24;
// Calibration pictures (portrait build).
constexpr int CALIBRATION_STEPS = 5;

// One page picture of a temperature selector: the panel colour with the
// arrow at (x, y).
QPixmap arrowPage(int w, int h, const QPixmap &arrow, int x, int y)
{
    QPixmap page(w, h);
    // A new QPixmap starts with undefined pixels, so the whole page is filled before the arrow
    // goes on top.
    page.fill(palette::PANEL);
    QPainter painter(&page);
    painter.drawPixmap(x, y, arrow);
    return page;
}

// Makes the up arrow's page from the down arrow's. A half turn keeps the page size and mirrors the
// arrow's place: an arrow 24 high at y = 1 on a page 38 high ends at y = 38 - 1 - 24 = 13, so it
// stays on the side next to the value row.
QPixmap turnedHalf(const QPixmap &picture)
{
    return picture.transformed(QTransform().rotate(180));
}

} // namespace

// Works through tables that pair each widget with a portrait and a default place, and picks one by
// the build. Positions are fixed numbers or derived from w alone, which is why h goes unused. The
// language and the extruder count are read while it runs, so both must be set before the call.
void PaintWidget::initTab3(int w, int h)
{
    Q_UNUSED(h);
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool two = currentExtruderCount > 1;
    const int W = w;

    // Gives a panel button the common size, colours and font, so that callers supply only the
    // caption and the place. It does not touch visibility; section 8 sets that separately.
    auto textButton = [this](ImageButton &b, const QString &caption, int x, int y) {
        b.setData(x, y, TEXT_BUTTON_W, TEXT_BUTTON_H);
        b.setActiveGradientColorMode();
        b.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
        b.setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
        b.setText(caption);
    };

    // 1. The step list; row 1 (1 mm) selected; touch areas 15 px taller on
    // both sides.
    listUnits.initWithSize(3);
    if (portrait)
        listUnits.setData(146, 147);
    else
        listUnits.setData(169, 160);
    const int stepW = portrait ? 117 : 131;
    const QString steps[] = {tr("10.0mm"), tr("1.0mm"), tr("0.1mm")};
    for (int i = 0; i < 3; ++i) {
        ListItem *row = listUnits.getItem(i);
        // Rows abut: in the portrait build they start at 0, 117 and 234. The text origin below
        // repeats the row's x, so both have to change together.
        row->setData(stepW * i, 0, stepW, 47);
        row->setSwitchColor(palette::PANEL, palette::PANEL_RAISED);
        row->setTextInfo(stepW * i, 0, Qt::white, &tab3_unitFont, ALIGN_CENTER);
        row->setText(steps[i]);
    }
    listUnits.clearSelection();
    listUnits.setSelected(1);
    for (int i = 0; i < 3; ++i) {
        ListItem *row = listUnits.getItem(i);
        // The touch area grows only up and down, to 47 + 30 = 77 pixels, because the rows touch
        // sideways and a wider area would overlap the neighbour. It is built from getPos, so the
        // rows must have been placed first.
        row->setHotSpot(row->getPos().x(), row->getPos().y() - TOUCH_MARGIN, stepW, 47 + 2 * TOUCH_MARGIN);
    }
    listUnits.setVisible(true);

    // 2. Jog and home buttons.
    struct Jog
    {
        // A reference, so the loop lays out the page's own button and not a copy. The other tables
        // in this method do the same.
        ImageButton &button;
        const char *name;
        QRect portraitRect;
        QRect defaultRect;
    };
    // The upper button differs by axis: for Y it is the positive one (y 232 against 377), for Z
    // and the extruder the negative one. Between the builds each group shifts nearly as a block: X
    // and Y by about (9, 13), Z by (37, 13), the extruder by (65, 13).
    const Jog jogs[] = {
        {buttonXNeg, "x-neg", {37, 306, 54, 54}, {46, 319, 54, 54}},
        {buttonXPos, "x-pos", {182, 306, 54, 54}, {191, 319, 54, 54}},
        {buttonYNeg, "y-neg", {110, 377, 54, 54}, {119, 390, 54, 54}},
        {buttonYPos, "y-pos", {110, 232, 54, 54}, {119, 245, 54, 54}},
        {buttonZNeg, "z-neg", {286, 232, 54, 54}, {323, 245, 54, 54}},
        {buttonZPos, "z-pos", {286, 377, 54, 54}, {323, 390, 54, 54}},
        {buttonHomeXY, "xy-home", {110, 306, 53, 53}, {120, 319, 53, 53}},
        {buttonHomeZ, "z-home", {287, 306, 53, 53}, {324, 319, 53, 53}},
        {buttonExtrudeNeg, "extrude-neg", {413, 232, 54, 54}, {478, 245, 54, 54}},
        {buttonExtrudePos, "extrude-pos", {413, 377, 54, 54}, {478, 390, 54, 54}},
    };
    for (const Jog &j : jogs) {
        const QRect r = portrait ? j.portraitRect : j.defaultRect;
        j.button.setData(r.x(), r.y(), r.width(), r.height());
        // The name becomes a resource path in two steps: "x-neg" gives ":/3/x-neg-inactive", which
        // selectDefaultName turns into ":/cn/3/x-neg-inactive". These pictures are therefore the
        // same in every language.
        const QString base = QStringLiteral(":/3/") + QLatin1String(j.name);
        j.button.setImage(selectDefaultName(base + QStringLiteral("-inactive")),
                          selectDefaultName(base + QStringLiteral("-active")));
    }

    // 3. Axis letters.
    if (portrait) {
        // The letters follow the same shifts between builds as their jog buttons, for example X
        // from 217 to 226 and E from 464 to 529. Moving a group of buttons means moving its letter
        // too.
        labelX.setData(selectDefaultName(QStringLiteral(":/3/label-x")), 217, 355);
        labelY.setData(selectDefaultName(QStringLiteral(":/3/label-y")), 160, 232);
        labelZ.setData(selectDefaultName(QStringLiteral(":/3/label-z")), 337, 232);
        labelE.setData(selectDefaultName(QStringLiteral(":/3/label-e")), 464, 232);
    } else {
        labelX.setData(selectDefaultName(QStringLiteral(":/3/label-x")), 226, 368);
        labelY.setData(selectDefaultName(QStringLiteral(":/3/label-y")), 169, 245);
        labelZ.setData(selectDefaultName(QStringLiteral(":/3/label-z")), 374, 245);
        labelE.setData(selectDefaultName(QStringLiteral(":/3/label-e")), 529, 245);
    }

    // 4. The extruder choice: left checked.
    struct Choice
    {
        CheckBox &box;
        QPoint portraitAt;
        QPoint defaultAt;
        QString caption;
        QPoint captionOffset;
        bool checked;
    };
    // Both boxes are laid out whatever the extruder count. They are 53 wide and start 60 apart,
    // which leaves 7 pixels between them in either build.
    const Choice choices[] = {
        {checkExtrudeLeft, {383, 306}, {448, 319}, tr("L"), {0, 30}, true},
        {checkExtrudeRight, {443, 306}, {508, 319}, tr("R"), {34, 30}, false},
    };
    for (const Choice &c : choices) {
        const QPoint at = portrait ? c.portraitAt : c.defaultAt;
        c.box.setData(at.x(), at.y(), 53, 53);
        c.box.setImage(selectDefaultName(QStringLiteral(":/3/extrude-inactive")),
                       selectDefaultName(QStringLiteral(":/3/extrude-active")));
        c.box.setTextInfo(palette::EXTRUDER_CAPTION, &text11BoldFont);
        // The disabled colour equals the normal one, so the caption looks the same when the box is
        // disabled.
        c.box.setTextDisabledColor(palette::EXTRUDER_CAPTION);
        c.box.setTextFlags(ALIGN_TOP_CENTER);
        c.box.setTextSize(20, 20);
        c.box.setText(c.caption);
        c.box.setTextOffset(c.captionOffset.x(), c.captionOffset.y());
        c.box.setChecked(c.checked);
    }

    // 5. Position labels with their first texts.
    struct Position
    {
        TextLabel &label;
        QPoint portraitAt;
        QPoint defaultAt;
        int width;
        double first;
    };
    const Position positions[] = {
        {textX, {58, 449}, {68, 463}, 82, 85.6},
        {textY, {160, 449}, {170, 463}, 82, 25.3},
        {textZ, {286, 449}, {324, 463}, 81, 68.5},
        {textE, {412, 449}, {477, 463}, 83, 12.6},
    };
    for (const Position &p : positions) {
        const QPoint at = portrait ? p.portraitAt : p.defaultAt;
        // Fixed notation with one decimal, so a whole number such as 25 would still show as
        // "25.0".
        p.label.setData(at.x(), at.y(), p.width, 31, Qt::white, &tab3_unitFont, ALIGN_LEFT,
                        QStringLiteral("%1").arg(p.first, 0, 'f', 1));
    }

    // 6. Load and Unload, wider in French, Russian, Japanese and Spanish.
    struct Filament
    {
        ImageButton &button;
        QString caption;
        QPoint portraitAt;
        QPoint defaultAt;
        bool load;
    };
    // The second argument of tr is a disambiguation: these captions can be translated differently
    // from the plain "Load" on the panel's start button below.
    const Filament filament[] = {
        {buttonExtrudeLeft, tr("Load", "title"), {778, 200}, {353, 637}, true},
        {buttonRetractLeft, tr("Unload", "title"), {878, 200}, {449, 637}, false},
        {buttonExtrudeRight, tr("Load", "title"), {778, 375}, {353, 797}, true},
        {buttonRetractRight, tr("Unload", "title"), {878, 375}, {449, 797}, false},
    };
    // French keeps this font although its buttons are widened; only Russian, Japanese and Spanish
    // switch to another one.
    QFont *captionFont = &tab1_numberFont;
    if (globalLanguage == LANG_RUSSIAN)
        captionFont = &tab1_textFont;
    else if (globalLanguage == LANG_JAPANESE || globalLanguage == LANG_SPANISH)
        captionFont = &text16Font;
    for (const Filament &f : filament) {
        QPoint at = portrait ? f.portraitAt : f.defaultAt;
        int width = 89;
        if (isLongLanguage()) {
            width = 110;
            // Load moves left and Unload moves by less, so the wider pair still fits side by side.
            // Portrait: Load covers 768 to 878 and Unload starts at 881. Default: 328 to 438, then
            // 441. Both leave 3 pixels, so a greater width needs new shifts.
            at.rx() += f.load ? (portrait ? -10 : -25) : (portrait ? 3 : -8);
        }
        f.button.setData(at.x(), at.y(), width, 53);
        f.button.setActiveGradientColorMode();
        f.button.setText(f.caption);
        f.button.setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
        f.button.setTextInfo(palette::BUTTON_TEXT, captionFont, ALIGN_CENTER);
    }

    // 7. The temperature selectors, one visible row over 27 temperatures.
    const bool wideSelectorLanguage =
        globalLanguage == LANG_FRENCH || globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH;
    int selectorX, selectorW, arrowPageH;
    if (portrait) {
        // The wide languages move the selector left without widening it, which makes room for the
        // shifted Load button: 620 + 131 = 751 against 768. Simplified Chinese has a narrower
        // selector further right, ending at 645 + 118 = 763, before Load at 778.
        selectorX = wideSelectorLanguage ? 620 : (globalLanguage == LANG_SIMPLIFIEDCHINESE ? 645 : 628);
        selectorW = globalLanguage == LANG_SIMPLIFIEDCHINESE ? 118 : 131;
        arrowPageH = 38;
    } else {
        selectorX = wideSelectorLanguage ? 148 : 168;
        selectorW = 139;
        arrowPageH = 40;
    }
    const QPixmap arrowInactive = uiLoadPixmap(selectDefaultName(QStringLiteral(":/3/filament-select-inactive")));
    const QPixmap arrowActive = uiLoadPixmap(selectDefaultName(QStringLiteral(":/3/filament-select-active")));
    // The arrow is centred across the page: for a width of 131, 65 - 21 = 44. It sits at the top
    // when inactive and at the bottom when active (y = 38 - 24 = 14 in portrait), so a press shows
    // it moving away from the value row.
    const QPixmap pageInactive = arrowPage(selectorW, arrowPageH, arrowInactive, selectorW / 2 - ARROW_W / 2, 1);
    const QPixmap pageActive =
        arrowPage(selectorW, arrowPageH, arrowActive, selectorW / 2 - ARROW_W / 2, arrowPageH - ARROW_H);
    struct Selector
    {
        ComboBox &combo;
        QList<int> &temperatures;
        int portraitY;
        int defaultY;
    };
    const Selector selectors[] = {
        {comboSelectFilamentLeft, extrudeRetractTemperaturesLeft, 161, 597},
        {comboSelectFilamentRight, extrudeRetractTemperaturesRight, 337, 757},
    };
    for (const Selector &s : selectors) {
        ComboBox &combo = s.combo;
        combo.initWithSize(1);
        combo.setData(selectorX, portrait ? s.portraitY : s.defaultY);
        combo.getPageUPButton()->setImage(turnedHalf(pageInactive), turnedHalf(pageActive));
        combo.getPageDownButton()->setImage(pageInactive, pageActive);
        combo.getPageUPButton()->setData(0, 0, selectorW, arrowPageH);
        // The down arrow starts where the row ends: arrow page plus the row's height of 53, so 38
        // + 53 = 91 or 40 + 53 = 93. A new row height has to be carried into these numbers.
        combo.getPageDownButton()->setData(0, portrait ? 91 : 93, selectorW, arrowPageH);
        for (ImageButton *arrow : {combo.getPageUPButton(), combo.getPageDownButton()}) {
            const QPoint at = arrow->getPos();
            // The area grows upwards only; its lower edge stays that of the drawn arrow. For the
            // down arrow this takes in the lowest 15 pixels of the value row.
            arrow->setHotSpot(at.x(), at.y() - TOUCH_MARGIN, selectorW, arrowPageH + TOUCH_MARGIN);
        }
        ComboItem *row = combo.getItem(0);
        row->setData(0, arrowPageH, selectorW, 53);
        // Both colours are equal, so the single row looks the same selected or not.
        row->setSwitchColor(palette::PANEL_RAISED, palette::PANEL_RAISED);
        row->setTextInfo(0, arrowPageH, Qt::white, &tab1_numberFont, ALIGN_CENTER);
        combo.initValues(FILAMENT_TEMPERATURES);
        for (int i = 0; i < FILAMENT_TEMPERATURES; ++i) {
            // Index 0 is the hottest: 0 gives 310, 19 gives 215 and 26 gives 180.
            const int t = FILAMENT_HOTTEST - FILAMENT_STEP * i;
            combo.setValue(i, QStringLiteral("%1").arg(t) + QChar(0x00B0) + QLatin1Char('C'));
        }
        combo.clearSelection();
        combo.setCurrentSelectValue(FILAMENT_FIRST_SHOWN);
        combo.setVisible(true);
        // The list holds the same temperatures as numbers, in the order of the selector's texts,
        // so one index serves both. Its loop must keep the formula used above, or the number would
        // differ from the text shown. Clearing first keeps it at 27 entries.
        s.temperatures.clear();
        for (int i = 0; i < FILAMENT_TEMPERATURES; ++i)
            s.temperatures.append(FILAMENT_HOTTEST - FILAMENT_STEP * i);
    }

    // 8. The load and unload panel; the page re-places start, pre-load and
    // cancel whenever it paints them.
    const int panelY = portrait ? 480 : 877;
    // Three slots 244 apart, a 204 pixel button plus a gap of 40, with the middle one centred
    // since 102 is half a button. Pre-load and its OK share the middle slot, so only one of them
    // may be visible at a time.
    textButton(buttonStartExtrudeRetract, tr("Load"), W / 2 - 346, panelY);
    textButton(buttonPreExtrude, tr("Pre-load"), W / 2 - 102, panelY);
    textButton(buttonCancelPreExtrude, tr("OK"), W / 2 - 102, panelY);
    textButton(buttonCancelExtrudeRetract, tr("Cancel"), W / 2 + 142, panelY);
    textButton(buttonExitExtrudeRetract, tr("OK"), portrait ? 701 : 198, panelY);
    buttonStartExtrudeRetract.setVisible(false);
    buttonPreExtrude.setVisible(false);
    buttonCancelPreExtrude.setVisible(true);
    buttonCancelExtrudeRetract.setVisible(true);
    buttonExitExtrudeRetract.setVisible(true);
    if (portrait)
        labelExtrudeRetractTemperature.setData(selectDefaultName(QStringLiteral(":/3/extrude_retract_temp")), 323, 119);
    else
        labelExtrudeRetractTemperature.setData(selectDefaultName(QStringLiteral(":/3/extrude_retract_temp")), 111, 177);

    // 9. Guides: language pictures in the portrait build; in the default
    // build the same pictures in every language with worded captions.
    const QString one = two ? QString() : QStringLiteral("-one");
    // With one extruder the left pictures take the suffix "-one"; the right ones have no such
    // variant. The wording is part of the portrait pictures, hence selectResName there, while the
    // default build takes it from separate text pictures, with one unload text for both sides.
    if (portrait) {
        leftLoadGuide.setData(selectResName(QStringLiteral(":/3/left-load-guide") + one), 0, 50);
        leftUnloadGuide.setData(selectResName(QStringLiteral(":/3/left-unload-guide") + one), 0, 50);
        rightLoadGuide.setData(selectResName(QStringLiteral(":/3/right-load-guide")), 0, 50);
        rightUnloadGuide.setData(selectResName(QStringLiteral(":/3/right-unload-guide")), 0, 50);
    } else {
        leftLoadGuide.setData(selectDefaultName(QStringLiteral(":/3/left-load-guide") + one), 0, 307);
        leftUnloadGuide.setData(selectDefaultName(QStringLiteral(":/3/left-unload-guide") + one), 0, 307);
        rightLoadGuide.setData(selectDefaultName(QStringLiteral(":/3/right-load-guide")), 0, 307);
        rightUnloadGuide.setData(selectDefaultName(QStringLiteral(":/3/right-unload-guide")), 0, 307);
        leftLoadTextLabel.setData(selectResName(QStringLiteral(":/3/left-load-text") + one), 0, 130);
        unloadTextLabel.setData(selectResName(QStringLiteral(":/3/unload-text")), 0, 130);
        rightLoadTextLabel.setData(selectResName(QStringLiteral(":/3/right-load-text")), 0, 130);
    }

    // 10-12. Motors off (the same picture checked or not) and its panel;
    // the home-axis panel.
    if (portrait)
        checkMotorOnOff.setData(two ? 502 : 624, two ? 88 : 359, 100, 100);
    else
        checkMotorOnOff.setData(two ? 3 : 250, two ? 192 : 777, 100, 100);
    // The off and on pairs name the same files, so a new picture has to be set in both or the
    // button would change its look with its state.
    checkMotorOnOff.setCheckOffImage(selectDefaultName(QStringLiteral(":/3/motor_off_inactive")),
                                     selectDefaultName(QStringLiteral(":/3/motor_off_active")));
    checkMotorOnOff.setCheckOnImage(selectDefaultName(QStringLiteral(":/3/motor_off_inactive")),
                                    selectDefaultName(QStringLiteral(":/3/motor_off_active")));
    checkMotorOnOff.setChecked(true);
    // 198 centres a 204 pixel button on a width of 600: 198 + 204 + 198.
    textButton(buttonMotor, tr("OK"), portrait ? W / 2 - 102 : 198, portrait ? 348 : 557);
    // The pair is symmetric about the middle: -254 to -50 and 50 to 254 in portrait, a gap of 100;
    // -224 to -20 and 20 to 224 in the default build, a gap of 40.
    textButton(homeAxisOK, tr("OK"), portrait ? W / 2 - 254 : W / 2 - 224, portrait ? 348 : 557);
    textButton(homeAxisCancel, tr("Cancel"), portrait ? W / 2 + 50 : W / 2 + 20, portrait ? 348 : 557);

    // 13. The calibration page, portrait build only.
    if (portrait) {
        textButton(buttonCalibrateOK, tr("OK"), W / 2 - 254, 480);
        textButton(buttonCalibrateCancel, tr("Cancel"), W / 2 + 50, 480);
        if (two)
            buttonCalibrate.setData(3, 88, 100, 100);
        else
            buttonCalibrate.setData(802, 359, 100, 100);
        buttonCalibrate.setImage(selectDefaultName(QStringLiteral(":/3/calibrate-inactive")),
                                 selectDefaultName(QStringLiteral(":/3/calibrate-active")));
        // The array counts from 0 and the pictures from 1, so calibrateImg[0] shows "calibrate-1".
        // All of them share one place and carry wording, so they come from the language folder.
        for (int i = 0; i < CALIBRATION_STEPS; ++i)
            calibrateImg[i].setData(selectResName(QStringLiteral(":/3/calibrate-%1").arg(i + 1)), 46, 82);
    }
}
