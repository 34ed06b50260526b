// Tune tab layout: the parameter list (seven rows with two extruders, five
// with one) and the panel in which a new value is typed (initTab2). Runs
// once at construction; the rows and their meaning follow the extruder
// count then.

#include "paintwidget.h"
#include "paintwidget-kit.h"

using namespace pagekit;

namespace {

// Rows of the portrait build's first column.
constexpr int FIRST_COLUMN_ROWS = 4;
// How far a portrait row's value box reaches past the 40 pixels its sizes
// give, on each side.
constexpr int TUNE_VALUE_GROW = 15;

} // namespace

void PaintWidget::initTab2(int w, int h)
{
    const bool portrait = screenBuild == UiBuild::Portrait;
    const bool two = currentExtruderCount > 1;

    // 1. Pictures, values and titles in row order (the "-one" pictures with
    // one extruder); the left/right titles get
    // their separator after translation, so every translation keeps %1.
    const QString separator = globalLanguage == LANG_SIMPLIFIEDCHINESE ? QString(QChar(0x00B7)) : QStringLiteral("-");
    struct Row
    {
        const char *inactive;
        const char *active;
        int value;
        QString title;
    };
    QList<Row> rows;
    if (two) {
        rows = {{":/2/param-extruder1-inactive", ":/2/param-extruder1-active", extruderTemp1,
                 tr("L%1Nozzle temperature").arg(separator)},
                {":/2/param-extruder2-inactive", ":/2/param-extruder2-active", extruderTemp2,
                 tr("R%1Nozzle temperature").arg(separator)},
                {":/2/param-bed-inactive", ":/2/param-bed-active", bedTemp, tr("Heatbed temperature")},
                {":/2/param-printspeed-inactive", ":/2/param-printspeed-active", printSpeed, tr("Feed rate")},
                {":/2/param-fanspeed-inactive", ":/2/param-fanspeed-active", fanSpeed, tr("Fan speed")},
                {":/2/param-flowrate-inactive", ":/2/param-flowrate-active", flowRate,
                 tr("L%1Nozzle flow rate").arg(separator)},
                {":/2/param-flowrate-inactive", ":/2/param-flowrate-active", flowRate2,
                 tr("R%1Nozzle flow rate").arg(separator)}};
    } else {
        rows = {{":/2/param-extruder1-inactive-one", ":/2/param-extruder1-active-one", extruderTemp1,
                 tr("Nozzle temperature")},
                {":/2/param-bed-inactive-one", ":/2/param-bed-active-one", bedTemp, tr("Heatbed temperature")},
                {":/2/param-printspeed-inactive-one", ":/2/param-printspeed-active-one", printSpeed, tr("Feed rate")},
                {":/2/param-fanspeed-inactive-one", ":/2/param-fanspeed-active-one", fanSpeed, tr("Fan speed")},
                {":/2/param-flowrate-inactive-one", ":/2/param-flowrate-active-one", flowRate, tr("Flow rate")}};
    }

    // The title font by language and build.
    QFont *titleFont = &text15Font;
    if (portrait) {
        if (globalLanguage == LANG_FRENCH || globalLanguage == LANG_SPANISH)
            titleFont = &tab4_filenameFont;
        else if (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_JAPANESE)
            titleFont = &tab1_showNumSmallFont;
    } else {
        if (globalLanguage == LANG_FRENCH)
            titleFont = &tab1_textFont;
        else if (globalLanguage == LANG_SPANISH)
            titleFont = &tab4_filenameFont;
        else if (globalLanguage == LANG_RUSSIAN)
            titleFont = &tab1_showNumSmallFont;
    }

    // 2. The list.
    listParams.initWithSize(rows.size());
    listParams.setVisible(true);
    if (portrait)
        listParams.setData(29, 112);
    else
        listParams.setData(38, 123);

    // 3-4. Each row: geometry, value box, title box, then images and texts.
    const int rowW = portrait ? 467 : 524;
    const int rowH = portrait ? 94 : 108;
    for (int i = 0; i < rows.size(); ++i) {
        ListItem *item = listParams.getItem(i);
        const bool second = portrait && i >= FIRST_COLUMN_ROWS;
        const int x = second ? 500 : 0;
        const int y = portrait ? rowH * (second ? i - FIRST_COLUMN_ROWS : i) : rowH * i;
        item->setData(x, y, rowW, rowH);
        const int tx = portrait ? (second ? 852 : 351) : 403;
        if (portrait) {
            // The value box the row's sizes give is 40 pixels wide, less
            // than three digits of tab1_numberFont: it reaches
            // TUNE_VALUE_GROW further on each side, its middle kept.
            item->setTextInfo(tx - TUNE_VALUE_GROW, y - 20, Qt::white, &tab1_numberFont, ALIGN_CENTER);
            item->setTextSize(392 + TUNE_VALUE_GROW, 94);
        } else {
            item->setTextInfo(tx, y - 20, Qt::white, &tab1_numberFont, ALIGN_CENTER);
            item->setTextSize(449, 108);
        }
        item->setTitleInfo(x + 87, y, Qt::white, titleFont, ALIGN_LEFT);
    }
    for (int i = 0; i < rows.size(); ++i) {
        ListItem *item = listParams.getItem(i);
        item->setImage(selectDefaultName(QLatin1String(rows.at(i).inactive)),
                       selectDefaultName(QLatin1String(rows.at(i).active)));
        item->setText(QStringLiteral("%1").arg(rows.at(i).value));
        item->setTitle(rows.at(i).title);
    }

    // 5. The value panel, the same geometry as the Home tab's.
    if (portrait) {
        buttonChangeParamOK.setData(635, 115, 159, 56);
        buttonChangeParamCancel.setData(815, 115, 159, 56);
    } else {
        buttonChangeParamOK.setData(123, 382, 170, 62);
        buttonChangeParamCancel.setData(308, 382, 170, 62);
    }
    buttonChangeParamOK.setText(tr("OK"));
    buttonChangeParamCancel.setText(tr("Cancel"));
    for (ImageButton *b : {&buttonChangeParamOK, &buttonChangeParamCancel}) {
        b->setActiveGradientColorMode();
        b->setTextInfo(palette::BUTTON_TEXT, &tab1_numberFont, ALIGN_CENTER);
        b->setTextSwitchColor(palette::BUTTON_TEXT, Qt::white);
    }
    if (portrait)
        paramValueEdit.setData(312, 115, 249, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                               QString());
    else
        paramValueEdit.setData(123, 285, 355, 55, palette::VALUE_FIELD_TEXT, Qt::white, &tab1_numberFont, ALIGN_LEFT,
                               QString());
    paramValueEdit.setTextOffset(13, 0);
    paramValueEdit.setFocusedChange(true);
    paramValueEdit.setErrorFont(&tab1_showNumSmallFont);
    paramValueBoard.init(&numberKeyboardFont);
    if (portrait)
        paramValueBoard.setData(0, 271, w, h - 272);
    else
        paramValueBoard.setData(0, 622, 600, 401);
}
