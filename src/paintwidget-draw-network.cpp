// Network settings pages: Ethernet, Wi-Fi and Other pages and the list
// overlays (release note, Ethernet editor, password, add network, loading).

#include "paintwidget-network.h"
#include "paintwidget-kit.h"

#include "global.h"

#include <QPainter>

using namespace pagekit;

namespace {

// The text that replaces a page whose module still starts, on two lines
// where the default build's languages need them.
QString initializingText(bool split, const QString &whole, const QString &first)
{
    // The split form takes its second line from a separate translation, so a language that is
    // split needs that text as well as the first half.
    return split ? first + QLatin1Char('\n') + PaintWidget::tr("please wait...") : whole;
}

} // namespace

// ---- Pages ----

// The DHCP switch and the four addresses: reported ones with DHCP on, the
// manual fields and their OK with it off.
void PaintWidget::drawSettingEthernetPage(int, int, QPainter &painter)
{
    // Painting also updates the widgets: the address labels, the state text and, in portrait, the
    // captions' places are set here just before they are drawn.
    const bool portrait = SettingsArea::portrait(*this);
    // Until the module is ready the text stands in for the whole page, and the return leaves the
    // labels and the switch as they were.
    if (!isEthernetInitialized) {
        // Only the default build splits the text, and only in Russian and Spanish; portrait keeps
        // one line in all languages.
        const bool split = !portrait && (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH);
        const QString text = initializingText(split, tr("Ethernet module is initializing, please wait..."),
                                              tr("Ethernet module is initializing,"));
        drawText(painter, SettingsArea::contentRect(*this), ALIGN_CENTER, text, Qt::white, tab1_textFont);
        return;
    }
    // The mode is read from the switch itself, so the page changes its layout as soon as the
    // switch does. It decides the frame, the fields and the captions' height together.
    const bool automatic = checkNetworkAuto.isChecked();
    painter.save();
    if (portrait) {
        painter.setPen(QPen(QBrush(palette::SEPARATOR), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(93, 230, 929, 230);
    }
    painter.setPen(QPen(QBrush(palette::ADDRESS_FRAME), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QRect frame;
    // The default build has one frame for both modes. In portrait the manual frame is taller, 279
    // to 462 against 299 to 439, to hold the edit fields under their captions.
    if (!portrait)
        frame = QRect(QPoint(206, 347), QPoint(520, 704));
    else if (automatic)
        frame = QRect(QPoint(95, 299), QPoint(928, 439));
    else
        frame = QRect(QPoint(95, 279), QPoint(928, 462));
    // The frame is made of single lines through the given corner points. The round caps fill the
    // corners where two lines meet.
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.drawLine(frame.bottomRight(), frame.bottomLeft());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());
    painter.restore();

    if (automatic) {
        // The reported addresses are copied into the labels on each paint, so a new lease shows at
        // the next repaint without further calls.
        networkIPLabel2.setText(networkIP);
        networkMaskLabel2.setText(networkMask);
        networkGateLabel2.setText(networkGate);
        networkDNSLabel2.setText(networkDNS);
        for (TextLabel *l : {&networkIPLabel2, &networkMaskLabel2, &networkGateLabel2, &networkDNSLabel2})
            l->draw(painter);
    } else {
        for (TextEdit *e : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS})
            e->draw(painter);
        // OK belongs to the manual fields and is not drawn with DHCP on, when there is nothing to
        // confirm.
        buttonSetNetorkManualOK.draw(painter, QPoint(0, 0), false);
    }
    // The captions stand at 340 in the low frame and at 300 in the tall one, where the fields need
    // the room below. They must be moved before the loop further down draws them.
    if (portrait) {
        const int y = automatic ? 340 : 300;
        networkIPLabel1.setPos(131, y);
        networkMaskLabel1.setPos(334, y);
        networkGateLabel1.setPos(538, y);
        networkDNSLabel1.setPos(741, y);
    }
    // The connection state does not depend on the mode, so it is set for reported and manual
    // addresses alike.
    networkStateLabel1.setText(localNetworkConnected ? tr("State: Connected") : tr("State: Not Connected"));
    networkStateLabel1.draw(painter);
    for (TextLabel *l : {&networkIPV4Label, &networkIPLabel1, &networkMaskLabel1, &networkGateLabel1,
                         &networkDNSLabel1, &networkAutoLabel})
        l->draw(painter);
    checkNetworkAuto.draw(painter, QPoint(0, 0));
}

// The switch, the joined network, the add row, the page of networks with
// its paging and counter, the scan animation, the delete question and the
// joined network's details.
void PaintWidget::drawSettingWifiPage(int w, int h, QPainter &painter)
{
    // The layers go from back to front: the page, the delete question, then the details box over
    // both. The places of the switch and of the scan animation depend on translated texts and are
    // worked out during painting.
    const bool portrait = SettingsArea::portrait(*this);
    if (!isWifiInitialized) {
        const bool split = !portrait && (globalLanguage == LANG_RUSSIAN || globalLanguage == LANG_SPANISH);
        drawText(painter, SettingsArea::contentRect(*this), ALIGN_CENTER,
                 initializingText(split, tr("WLAN module is initializing, please wait..."),
                                  tr("WLAN module is initializing,")),
                 Qt::white, tab1_textFont);
        return;
    }
    // 1-2. The caption, the heading, and the switch right after the
    // caption's text; its touch area follows it.
    wifiLabel.draw(painter);
    // The heading also shows while a job runs with the switch off, because the scan animation
    // further down is placed after its text.
    if (wifiPowerOn || isWifiLoading)
        wifiSelectLabel.draw(painter);
    const int captionWidth = TextLabel::getTextWidth(wifiLabel.getText(), *wifiLabel.getFont(), painter);
    // The caption's width changes with the language, so the switch is placed from the measured
    // text. A caption at x 100 that is 80 wide puts the switch at 230.
    checkWifi.setPos(wifiLabel.getPos().x() + captionWidth + 50, checkWifi.getPos().y());
    // Must follow setPos, since it reads the new position. The touch area reaches 15 beyond the
    // switch on each side, hence 30 more in width and height.
    checkWifi.setHotSpot(checkWifi.getPos() - QPoint(15, 15), checkWifi.getSize() + QSize(30, 30));
    checkWifi.draw(painter, QPoint(0, 0));

    // 3-4. The joined network (only while joined: the row would otherwise
    // show an empty frame or a network left long ago) and the add row.
    if (NetworkArea::currentWifiShown(*this)) {
        // The row is filled from currentSelectAP on each paint, so a changed signal or name
        // appears without a separate update.
        buttonCurrentWifi.setWifiInfo(currentSelectAP);
        buttonCurrentWifi.draw(painter, QPoint(0, 0), false);
        wifiSelect.draw(painter);
    }
    // The add row needs just the power to be on; unlike the list it stays visible during a job.
    if (wifiPowerOn)
        buttonAddCustomAP.draw(painter, QPoint(0, 0));

    // 5. The page of networks, once no job runs.
    if (wifiPowerOn && !isWifiLoading) {
        // Rows without a network on this page are kept in the list but hidden, so the loop goes by
        // visibility and not by a count of networks.
        for (int r = 0; r < buttonWifiItems.size(); ++r) {
            WifiImageButton &row = buttonWifiItems[r];
            if (!row.isVisible())
                continue;
            row.draw(painter, QPoint(0, 0), true);
            // The delete buttons run parallel to the rows by index, and the size test covers a
            // shorter button list. Only networks added by hand get one.
            if (row.isCustom() && r < buttonWifiDeleteList.size())
                buttonWifiDeleteList[r].draw(painter, QPoint(0, 0), false);
        }
        // The index starts at zero. With three pages, index 0 shows Next alone, index 1 both
        // arrows and index 2 Previous alone; with no pages and index 0 neither arrow is drawn.
        if (wifiListPageIndex < wifiListPages - 1)
            buttonWifiListNext.draw(painter, QPoint(0, 0), false);
        if (wifiListPageIndex > 0)
            buttonWifiListPrev.draw(painter, QPoint(0, 0), false);
        // The counter adds one to the index, so the first of three pages reads "1 / 3". With no
        // pages it is left out, as it would read "1 / 0".
        if (wifiListPages > 0)
            drawText(painter, portrait ? QRect(673, 410, 121, 54) : QRect(298, 721, 119, 54), ALIGN_CENTER,
                     QStringLiteral("%1 / %2").arg(wifiListPageIndex + 1).arg(wifiListPages), Qt::white, tab1_textFont);
    }

    // 6. The scan animation after the heading's text.
    if (isWifiLoading) {
        const int headingWidth =
            TextLabel::getTextWidth(wifiSelectLabel.getText(), *wifiSelectLabel.getFont(), painter);
        // The animation keeps its y and moves 50 past the end of the heading, the same gap the
        // switch has to its caption.
        wifiLoadAnim.SetData(wifiSelectLabel.getPos().x() + headingWidth + 50, wifiLoadAnim.getPos().y());
        wifiLoadAnim.draw(painter);
    }
    if (portrait) {
        painter.save();
        painter.setPen(SettingsArea::separatorPen());
        painter.drawLine(512, 199, 512, 467);
        painter.restore();
    }

    // 8. The delete question.
    if (showWifiDeleteConfirmPanel)
        wifiDeleteConfirm.draw(painter);

    // 9. The joined network's details.
    if (showWifiInfoPanel) {
        // The dimming covers the finished page, including a delete question that is still open, so
        // this box has to stay the last step.
        dim(w, h, painter);
        fillRect(painter, portrait ? QRect(60, 140, w - 120, h - 280) : QRect(30, 350, w - 60, h - 700), palette::BOX);
        // The captions end at the middle of the canvas and the values start 5 after it, so the
        // columns meet there however long a translated caption is.
        const int half = w / 2;
        const int captionX = portrait ? 80 : 50;
        const int top = portrait ? 160 : 370;
        const QString captions[] = {QStringLiteral("ESSID: "), tr("IP Address:") + QLatin1Char(' '),
                                    tr("Router:") + QLatin1Char(' '), tr("DNS Server:") + QLatin1Char(' ')};
        // Runs parallel to the captions. The first entry is an empty placeholder, because the
        // network name is drawn by its own label after the loop.
        const QString values[] = {QString(), wifiIP, wifiGate, wifiDNS};
        for (int i = 0; i < 4; ++i) {
            // The four rows are 80 apart: 160, 240, 320 and 400 in portrait, starting from 370 in
            // the default build.
            const int y = top + 80 * i;
            drawText(painter, QRect(captionX, y, half - captionX, 50), ALIGN_TOP_RIGHT, captions[i], Qt::white,
                     tab1_numberFont);
            if (i > 0)
                drawText(painter, QRect(half + 5, y, 200, 50), ALIGN_TOP_LEFT, values[i], Qt::white, tab1_numberFont);
        }
        textCurrentWifiESSID.setText(currentSelectAP.ESSID);
        textCurrentWifiESSID.draw(painter);
    }
}

// Brightness, date and time, language, nozzle count and battery; the open
// nozzle drop-down over them.
void PaintWidget::drawSettingOtherPage(int, int, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // The bar is set from screenBrightness on each paint, so a change made through that value
    // shows without touching the bar.
    progressBrightness.setValue(screenBrightness);
    progressBrightness.draw(painter);
    buttonBrightnessNeg.draw(painter, QPoint(0, 0), false);
    buttonBrightnessPos.draw(painter, QPoint(0, 0), false);

    // Keeps the places for both builds beside the text, so a new row is one entry in the table
    // instead of two branches.
    struct Caption {
        QString text;
        QRect portrait, other;
        int flags;
    };
    const Caption captions[] = {
        {tr("Brightness"), {128, 215, 300, 67}, {196, 167, 300, 67}, ALIGN_TOP_LEFT},
        {tr("Date & Time"), {128, 325, 300, 66}, {194, 485, 300, 67}, ALIGN_LEFT},
        {tr("Language"), {571, 191, 300, 66}, {194, 284, 300, 66}, ALIGN_LEFT},
        {tr("Number of Nozzles"), {571, 258, 300, 66}, {194, 351, 300, 66}, ALIGN_LEFT},
        {tr("Battery"), {571, 325, 300, 66}, {194, 418, 300, 67}, ALIGN_LEFT},
    };
    for (const Caption &c : captions)
        drawText(painter, portrait ? c.portrait : c.other, c.flags, c.text, Qt::white, tab1_textFont);
    // A negative index means that nothing is selected. The list is then not asked for a text and
    // the value stays empty.
    const int nozzle = listNozzle.getCurrentSelect();
    const QString values[] = {
        currenntLanguageStr,
        nozzle >= 0 ? listNozzle.getText(nozzle) : QString(),
        tr("%1 v").arg(double(realTimeBatteryValue), 0, 'f', 2),
    };
    // The entries follow the order of the values: language, nozzles, battery. The battery box lies
    // 18 further right than the others, because that row has no mark at its end.
    static const QRect valuesPortrait[] = {{680, 191, 200, 66}, {680, 258, 200, 66}, {698, 325, 200, 66}};
    // Must keep the same order and length as the portrait table, since one loop index serves both.
    static const QRect valuesDefault[] = {{303, 284, 200, 66}, {303, 351, 200, 66}, {321, 418, 200, 66}};
    for (int i = 0; i < 3; ++i)
        drawText(painter, portrait ? valuesPortrait[i] : valuesDefault[i], ALIGN_RIGHT, values[i], palette::VALUE,
                 tab1_textFont);

    buttonDateTime.draw(painter, QPoint(0, 0), false);
    buttonNozzle.draw(painter, QPoint(0, 0), false);
    buttonLanguage.draw(painter, QPoint(0, 0), false);
    // One pair of arrows, moved to each row before it is drawn.
    const QPoint languageMark = portrait ? QPoint(888, 216) : QPoint(511, 310);
    const QPoint dateMark = portrait ? QPoint(445, 351) : QPoint(511, 508);
    // With neither row pressed, both references name the same ImageLabel. Each mark therefore has
    // to be moved and drawn before the next one is moved; setting both places first would draw the
    // two marks on the date row.
    ImageLabel &language = buttonLanguage.isPressed() ? dateActiveImg : dateInactiveImg;
    language.setPos(languageMark);
    language.draw(painter);
    ImageLabel &date = buttonDateTime.isPressed() ? dateActiveImg : dateInactiveImg;
    date.setPos(dateMark);
    date.draw(painter);
    // The nozzle row has its own mark, which looks the same whether or not the row is pressed.
    settingEntryImg.setPos(portrait ? QPoint(890, 258) : QPoint(513, 351));
    settingEntryImg.draw(painter);

    painter.save();
    painter.setPen(SettingsArea::separatorPen());
    if (portrait) {
        // In portrait the rows stand in two columns, so the separators are drawn in two groups,
        // each starting at the x of its captions.
        for (int y : {324, 391})
            painter.drawLine(128, y, 454, y);
        for (int y : {257, 324, 391})
            painter.drawLine(571, y, 897, y);
    } else {
        for (int y : {283, 350, 417, 484, 551})
            painter.drawLine(194, y, 520, y);
    }
    painter.restore();
    // The open list comes after the captions, values and row separators so that it covers the rows
    // it unfolds over.
    if (listNozzle.isVisible())
        listNozzle.draw(painter);
    if (portrait) {
        painter.save();
        painter.setPen(SettingsArea::separatorPen());
        painter.drawLine(512, 199, 512, 467);
        painter.restore();
    }
}

// ---- List overlays ----

void PaintWidget::drawReleaseNotePanel(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    // Passes a dimming strength of its own, where the other overlays here use the default of dim.
    dim(w, h, painter, POPUP_DIM_ALPHA);
    fillRect(painter, portrait ? QRect(51, 90, 922, 390) : QRect(21, 102, 550, 742), palette::NOTE_BOX);
    // The title stands above the box on the dimmed page: it starts at 30 while the box begins at
    // 90, or at 32 and 102 in the default build.
    drawText(painter, portrait ? QRect(86, 30, w, 50) : QRect(60, 32, w, 50), ALIGN_TOP_LEFT,
             tr("Kelvo Touch Release Notes"), Qt::white, aboutTextFont);
    drawText(painter, portrait ? QRect(93, 109, w, 50) : QRect(67, 129, w, 50), ALIGN_TOP_LEFT,
             tr("Version %1").arg(updateVersionStr), Qt::white, tab3_unitFont);
    // The notes can be longer than a line, so word wrap is added to the alignment. The text area
    // ends inside the box, at 451 of 480 in portrait and 811 of 844 otherwise.
    drawText(painter, portrait ? QRect(93, 151, 840, 300) : QRect(67, 191, 470, 620), ALIGN_TOP_LEFT | Qt::TextWordWrap,
             updateNotes, Qt::white, tab3_unitFont);
    buttonReleaseNoteClose.draw(painter, QPoint(0, 0), false);
}

void PaintWidget::drawEthernetParamPanel(int w, int h, QPainter &painter)
{
    // One editor serves the four address fields. It draws paramEthernetEdit and the number pad,
    // while the address field that has the focus tells which address is being edited.
    const bool portrait = SettingsArea::portrait(*this);
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(0, 76, w, 133) : QRect(105, 222, 391, 250), palette::BOARD_BAND);
    QString caption;
    // The field must keep its focus while the editor is open, as the caption depends on it. If
    // none of the four has it, the caption stays empty.
    if (editNetworkIP.isFocused())
        caption = tr("IP Address");
    else if (editNetworkMask.isFocused())
        caption = tr("Subnet Mask");
    else if (editNetworkGate.isFocused())
        caption = tr("Router");
    else if (editNetworkDNS.isFocused())
        caption = tr("DNS Server");
    if (portrait)
        drawText(painter, QRect(0, 76, 290, 134), ALIGN_RIGHT, caption, Qt::white, numberKeyboardFont);
    else
        drawText(painter, QRect(123, 239, 390, 50), ALIGN_TOP_LEFT, caption, Qt::white, numberKeyboardFont);
    paramEthernetEdit.draw(painter);
    numBoard.draw(painter);
    buttonChangeEthernetCancel.draw(painter, QPoint(0, 0), false);
    buttonChangeEthernetOK.draw(painter, QPoint(0, 0), false);
}

// The key of the network chosen in the list: its name, the masked field,
// Connect and Cancel, the keyboard, the eye, and a refused key's box.
void PaintWidget::drawWifiPasswordPanel(int w, int h, QPainter &painter)
{
    // The name is set first because the shared panel draws this label. The layout is the one in
    // SettingsArea; what differs for Wi-Fi comes in through the entry, the label and the error
    // text.
    textWifiName.setText(passwordPanelAP.ESSID);
    SettingsArea::drawPasswordPanel(*this, w, h, painter, NetworkArea::passwordEntry(*this), textWifiName,
                                    wifiPassErrorStr);
}

// A network added by hand: its name and key, Add and Cancel, the
// keyboard, the eye, and a refused entry's box.
void PaintWidget::drawWifiAddPanel(int w, int h, QPainter &painter)
{
    const bool portrait = SettingsArea::portrait(*this);
    dim(w, h, painter);
    fillRect(painter, portrait ? QRect(287, 90, 450, 260) : QRect(75, 172, 450, 353), palette::BOARD_BAND);
    drawText(painter, portrait ? QRect(309, 105, 300, 40) : QRect(96, 192, 300, 40), ALIGN_TOP_LEFT,
             tr("Add Other Network"), Qt::white, tab3_unitFont);
    editWifiAddESSID.draw(painter);
    editWifiAddPassword.draw(painter);
    buttonWifiAddOK.draw(painter, QPoint(0, 0), false);
    buttonWifiAddCancel.draw(painter, QPoint(0, 0), false);
    // The keyboard can be hidden while the panel stays open, so it has a test of its own, and the
    // name and key fields are drawn either way.
    if (wifiAddAlphaKeyboard.isVisible())
        wifiAddAlphaKeyboard.draw(painter);
    checkPasswordAddSecure.draw(painter, QPoint(0, 0));
    // The error box lies over the fields and the keyboard, and its close button is drawn after it
    // to stay visible. The message is the same string the password panel passes on.
    if (showWifiPassInputErrorPanel) {
        SettingsArea::errorBox(*this, w, h, painter, wifiPassErrorStr);
        buttonWifiPassInputErrorClose.draw(painter, QPoint(0, 0), false);
    }
}

// The wait of a network job: its text, Cancel, and the busy animation
// beside the text while the job runs.
void PaintWidget::drawNetworkLoadingPanel(int w, int h, QPainter &painter)
{
    // The text is whatever loadingStr holds at the time of painting, so the job has to set it
    // before the panel is shown.
    const bool portrait = SettingsArea::portrait(*this);
    dim(w, h, painter);
    fillRect(painter, SettingsArea::boxRect(*this), palette::BOX);
    drawText(painter, portrait ? QRect(128, 247, 767, 107) : QRect(9, 459, 583, 107), ALIGN_CENTER, loadingStr,
             Qt::white, tab1_numberFont);
    buttonCloseNetworkPanel.draw(painter, QPoint(0, 0), false);
    if (waitTimer.isActive()) {
        // Half the text's width is added to a point 30 right of the centre, 511 + 30 = 541 in
        // portrait. A text 200 wide ends near 611 and the animation goes to 641.
        const int half = TextLabel::getTextWidth(loadingStr, tab1_numberFont, painter) / 2;
        if (portrait)
            waitLoadAnim.SetData(half + 541, 280);
        else
            waitLoadAnim.SetData(half + 330, 492);
        // The Home tab's waiting box moves and draws this same animation, so it has to be placed
        // again before it is drawn here.
        waitLoadAnim.draw(painter);
    }
}
