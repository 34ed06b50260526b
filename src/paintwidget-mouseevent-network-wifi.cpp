// WLAN page touch: the page (rows with their delete buttons, the switch,
// the joined network, the add row, paging), the delete question, and what
// the password and add-network panels do (their touch is in
// paintwidget-mouseevent-network-wifi-panels.cpp).
//
// Rules of the page: the list shows pageSizes().wifiRows networks a page
// (3 portrait, 5 default); a typed key is a WPA passphrase or a 64-digit
// hexadecimal key (the network jobs' own rule); a stored key is never put
// back on screen: the password panel opens empty and masked, and an empty
// field for a network with a stored key joins with that key.

#include "paintwidget-network.h"
#include "paintwidget-kit.h"

#include "network/networktasktype.h"
#include "network/wifisetup.h"
#include "utility/config.h"

#include <QDebug>
#include <QMutexLocker>

using namespace pagekit;

namespace {

// The wait panel's animation tick and the scan animation's.
constexpr int WIFI_WAIT_TICK_MS = 80;
constexpr int WIFI_SCAN_TICK_MS = 100;
// A passphrase shorter than this is "too short" rather than invalid.
constexpr int WIFI_PASSPHRASE_MIN = 8;

} // namespace

// ---- Rules ----

QString PaintWidget::NetworkArea::wifiKeyError(const QString &key, bool emptyAllowed)
{
    // The result is the text for the error box, and an empty string means the key is accepted.
    // With emptyAllowed an empty key passes here; without it, the length test below refuses it as
    // too short.
    if (key.isEmpty() && emptyAllowed)
        return QString();
    // Seven characters stop here, eight go on to the test of the key's form. Only the length
    // counts, so this message can't hide a key that is long enough but badly formed.
    if (key.size() < WIFI_PASSPHRASE_MIN)
        return PaintWidget::tr("Password is too short");
    if (wifisetup::keyForm(key) == wifisetup::KeyForm::Invalid)
        return PaintWidget::tr("Invalid password");
    return QString();
}

// Rounds up so that a partly filled last page counts: 7 networks at 3 rows a page give (7 + 2) / 3
// = 3 pages, 6 give 2. No networks give 0 pages, and then both paging conditions fail on page 0.
int PaintWidget::NetworkArea::wifiPageCount(const PaintWidget &s, int networks)
{
    const int rows = s.pageSizes().wifiRows;
    return networks > 0 ? (networks + rows - 1) / rows : 0;
}

// Page and row count from 0: page 2, row 1 at 3 rows a page is 2 * 3 + 1 = 7 in currentWifiList.
// The last page may have fewer networks than rows, so callers check the result against the list
// before reading.
int PaintWidget::NetworkArea::wifiEntryIndex(const PaintWidget &s, int page, int row)
{
    return page * s.pageSizes().wifiRows + row;
}

// The count passed in is the one after the delete. On page 2 at 3 rows, going from 7 networks to 6
// leaves 2 pages, so the result is min(2, 1) = 1. With nothing left, pages - 1 is -1 and qMax
// brings it back to 0.
int PaintWidget::NetworkArea::wifiPageAfterDelete(const PaintWidget &s, int page, int networks)
{
    const int pages = wifiPageCount(s, networks);
    return qMax(0, qMin(page, pages - 1));
}

// ---- Helpers ----

void PaintWidget::NetworkArea::resetKeyField(TextEditImage &field, CheckBox &eye)
{
    // Text, masking and the eye switch change together, so the switch can't stand for "shown" over
    // a masked field. Focus is left to the caller.
    field.setText(QString());
    field.setSecure(true);
    eye.setChecked(false);
}

// Release handling acts on the marks left by the press, so they are dropped along with the rows: a
// mark that outlived a change of the list could act on another network.
void PaintWidget::NetworkArea::clearWifiRows(PaintWidget &s)
{
    for (WifiImageButton &row : s.buttonWifiItems) {
        row.setVisible(false);
        row.setPressed(false);
    }
    for (ImageButton &remove : s.buttonWifiDeleteList)
        remove.setPressed(false);
}

void PaintWidget::NetworkArea::fillWifiPage(PaintWidget &s, int page)
{
    // Rows are hidden first, because a short page fills only some of them and the rest would go on
    // showing networks of the page before.
    clearWifiRows(s);
    for (int r = 0; r < s.buttonWifiItems.size(); ++r) {
        const int i = wifiEntryIndex(s, page, r);
        // The index grows with the row, so the first one past the end finishes the page. With 7
        // networks at 3 rows, page 2 fills row 0 with index 6 and stops at index 7.
        if (i < 0 || i >= s.currentWifiList.size())
            break;
        WifiImageButton &row = s.buttonWifiItems[r];
        row.setVisible(true);
        row.setWifiInfo(s.currentWifiList.at(i));
    }
    // The release handler combines this with the row to find the network again, so it must name
    // the page the rows were filled from.
    s.wifiListPageIndex = page;
}

// Both ways to join end here: chooseWifi when no question is needed, acceptWifiPassword after one.
// passwordPanelAP must already hold the network and its key, as it is what the job receives.
void PaintWidget::NetworkArea::connectWifi(PaintWidget &s)
{
    s.showLoadingPanel = true;
    s.loadingStr = PaintWidget::tr("Connecting...");
    s.waitTimer.start(WIFI_WAIT_TICK_MS, &s);
    emit s.triggerWifiTask(WIFI_CONNECT, s.passwordPanelAP);
}

void PaintWidget::NetworkArea::chooseWifi(PaintWidget &s, const WifiInfo &row)
{
    // The key looked up below goes into this copy and not into the list row; the password panel's
    // OK later takes the stored key from here.
    s.passwordPanelAP = row;
    // A hand-added row brings its own key and skips the lookup. For a scanned one the key is
    // replaced or cleared, so one that came with the row is not used. The lock ends with this
    // block, before connectWifi emits its signal.
    if (!row.isCustom) {
        // A scanned network joins with the key saved for it, if any.
        QMutexLocker lock(&configMutex());
        WifiRecord record;
        if (globalWifiCfg.findWifiRecord(row.ESSID, row.Address, record) && record.isValid())
            s.passwordPanelAP.PSK = record.PSK;
        else
            s.passwordPanelAP.PSK.clear();
    }
    const WifiInfo &ap = s.passwordPanelAP;
    // A stored key alone isn't enough to join at once: keyUsedConnected must be set too. Without
    // it the panel opens, and OK on the empty field then uses the stored key. With
    // keyUsedConnected but no key there is nothing to join with, so the panel asks as well.
    if (!ap.keyFlag || (ap.keyUsedConnected && !ap.PSK.isEmpty())) {
        connectWifi(s);
        return;
    }
    // Ask for the key; the stored one, if any, stays off the screen.
    NetworkArea::resetKeyField(s.editWifiPassword, s.checkPasswordSecure);
    s.editWifiPassword.setFocused(true);
    // The password and add-network panels share this flag, and the box takes every touch while it
    // is up, so it must be down when either panel opens.
    s.showWifiPassInputErrorPanel = false;
    s.showWifiPasswordPanel = true;
    s.alphaKeyboard.setVisible(true);
}

// The panel beneath stays open with its text, so the entry can be corrected once the box is
// closed.
void PaintWidget::NetworkArea::keyError(PaintWidget &s, const QString &message)
{
    s.wifiPassErrorStr = message;
    s.showWifiPassInputErrorPanel = true;
}

void PaintWidget::NetworkArea::acceptWifiPassword(PaintWidget &s)
{
    const QString typed = s.editWifiPassword.getText();
    // An untouched field joins with the stored key.
    const QString key = typed.isEmpty() ? s.passwordPanelAP.PSK : typed;
    // Only a hand-added network may have no key. For a scanned one, an empty field and no stored
    // key leave key empty, which is refused as too short. A stored key passes the same test as a
    // typed one.
    const QString error = wifiKeyError(key, s.passwordPanelAP.isCustom);
    if (!error.isEmpty()) {
        keyError(s, error);
        return;
    }
    s.showWifiPasswordPanel = false;
    s.alphaKeyboard.setVisible(false);
    NetworkArea::resetKeyField(s.editWifiPassword, s.checkPasswordSecure);
    s.passwordPanelAP.PSK = key;
    // Only a hand-added network can get here with an empty key, and it is then joined as one that
    // needs none.
    s.passwordPanelAP.keyFlag = !key.isEmpty();
    connectWifi(s);
}

// Every check comes before the first change, so a refused entry leaves the panel, its fields and
// the lists as they were. An accepted network goes into customWifiList, the configuration and the
// shown list; it is listed but not joined.
void PaintWidget::NetworkArea::acceptWifiAdd(PaintWidget &s)
{
    const QString essid = s.editWifiAddESSID.getText();
    const QString key = s.editWifiAddPassword.getText();
    if (essid.isEmpty()) {
        keyError(s, PaintWidget::tr("Network name is too short"));
        return;
    }
    const QString error = wifiKeyError(key, true);
    if (!error.isEmpty()) {
        keyError(s, error);
        return;
    }
    // Only hand-added names are compared, and case counts, so a name that a scan found can still
    // be added. deleteCustomWifi relies on this uniqueness when it looks up a record by name
    // alone.
    for (const WifiInfo &known : s.customWifiList) {
        if (known.ESSID == essid) {
            keyError(s, PaintWidget::tr("Network already exists"));
            return;
        }
    }
    s.showWifiAddPanel = false;
    s.wifiAddAlphaKeyboard.setVisible(false);
    s.editWifiAddESSID.setFocused(false);
    s.editWifiAddPassword.setFocused(false);
    s.editWifiAddESSID.setText(QString());
    NetworkArea::resetKeyField(s.editWifiAddPassword, s.checkPasswordAddSecure);

    WifiInfo info;
    info.ESSID = essid;
    info.PSK = key;
    info.isCustom = true;
    info.keyFlag = !key.isEmpty();
    // Taken before the append, so it is the new network's own place: with 2 hand-added networks it
    // becomes index 2. If the shown list is empty at that moment, qMin puts it at 0.
    const int customBefore = s.customWifiList.size();
    s.customWifiList.append(info);
    {
        QMutexLocker lock(&configMutex());
        globalWifiCfg.addCustomRecord(essid, key);
        // A failed write is only logged; the network stays in the lists and on the page.
        if (!globalWifiCfg.saveFile())
            qWarning() << "[PaintMain]" << "the Wi-Fi configuration could not be written";
    }
    // Right after the hand-added networks already listed, then page 1.
    s.currentWifiList.insert(qMin(customBefore, s.currentWifiList.size()), info);
    s.wifiListPages = wifiPageCount(s, s.currentWifiList.size());
    fillWifiPage(s, 0);
}

// The index stored by the delete question serves both lists, because the hand-added networks stand
// first in currentWifiList, in the order of customWifiList. Inserting anything before them would
// break this.
void PaintWidget::NetworkArea::deleteCustomWifi(PaintWidget &s)
{
    const int g = s.wifiDeleteGlobalIndex;
    if (s.currentWifiList.isEmpty() || g < 0 || g >= s.customWifiList.size())
        return;
    // Kept before the removal, after which g stands for the following network.
    const QString essid = s.customWifiList.at(g).ESSID;
    s.customWifiList.removeAt(g);
    // The shown entry goes only if it is still that hand-added network; in a list that has changed
    // meanwhile, another network at this place is kept.
    if (g < s.currentWifiList.size() && s.currentWifiList.at(g).isCustom && s.currentWifiList.at(g).ESSID == essid)
        s.currentWifiList.removeAt(g);
    {
        // The record of that name (names of hand-added networks are unique).
        QMutexLocker lock(&configMutex());
        // A reference, so the removal changes the configuration itself and has to stay under the
        // lock.
        QVector<WifiRecord> &records = globalWifiCfg.custom_records;
        for (int i = 0; i < records.size(); ++i) {
            if (records.at(i).ESSID == essid) {
                records.remove(i);
                break;
            }
        }
        if (!globalWifiCfg.saveFile())
            qWarning() << "[PaintMain]" << "the Wi-Fi configuration could not be written";
    }
    const int left = s.currentWifiList.size();
    s.wifiListPages = wifiPageCount(s, left);
    fillWifiPage(s, wifiPageAfterDelete(s, s.wifiListPageIndex, left));
}

// ---- Delete question ----

bool PaintWidget::pressWifiDeleteConfirmPanel(const QPoint &point)
{
    return pressConfirm(wifiDeleteConfirm, point);
}

TouchEnd PaintWidget::releaseWifiDeleteConfirmPanel(const QPoint &point)
{
    const InfoConfirmButtonType button = releaseConfirm(wifiDeleteConfirm, point);
    // BUTTON_NONE leaves the question open. Either answer closes it, and only OK goes on to
    // delete.
    if (button != InfoConfirmPanel::BUTTON_NONE) {
        showWifiDeleteConfirmPanel = false;
        wifiDeleteConfirm.setVisible(false);
        if (button == InfoConfirmPanel::BUTTON_OK)
            NetworkArea::deleteCustomWifi(*this);
    }
    return TouchEnd::Repaint;
}

// ---- Page ----

// Marks follow what is painted: the rows and paging only while the list is
// shown, the joined network's row only while it is.
bool PaintWidget::pressSettingWifiPage(const QPoint &point)
{
    // A press only marks what it hits and tells whether something was hit; the action waits for
    // the release, which looks for the mark.
    if (NetworkArea::wifiListShown(*this)) {
        for (int r = 0; r < buttonWifiItems.size(); ++r) {
            WifiImageButton &row = buttonWifiItems[r];
            if (!row.isVisible())
                continue;
            // Tried before its row, so that where the two overlap the delete button wins over
            // joining.
            if (row.isCustom() && r < buttonWifiDeleteList.size() && pressButton(buttonWifiDeleteList[r], point))
                return true;
            if (row.hitTest(point)) {
                row.setPressed(true);
                return true;
            }
        }
    }
    // The switch has to work with the radio off as well, so it comes before the power test.
    if (pressCheck(checkWifi, point))
        return true;
    if (!wifiPowerOn)
        return false;
    if (NetworkArea::currentWifiShown(*this) && buttonCurrentWifi.hitTest(point)) {
        buttonCurrentWifi.setPressed(true);
        return true;
    }
    if (buttonAddCustomAP.hitTest(point)) {
        buttonAddCustomAP.setPressed(true);
        return true;
    }
    if (!NetworkArea::wifiListShown(*this))
        return false;
    // With 3 pages, Next takes presses on pages 0 and 1 and Prev on pages 1 and 2. The release
    // uses the same conditions.
    if (wifiListPageIndex < wifiListPages - 1 && pressButton(buttonWifiListNext, point))
        return true;
    return wifiListPageIndex > 0 && pressButton(buttonWifiListPrev, point);
}

TouchEnd PaintWidget::releaseSettingWifiPage(const QPoint &point)
{
    // 1. A row's delete button asks first; a row joins its network.
    for (int r = 0; r < buttonWifiItems.size(); ++r) {
        WifiImageButton &row = buttonWifiItems[r];
        if (!row.isVisible())
            continue;
        if (row.isCustom() && r < buttonWifiDeleteList.size()) {
            // PassOn as the last argument tells a button that had no part in the touch from one
            // that did, so the row itself can be tried next.
            const TouchEnd end = releaseButtons(
                {&buttonWifiDeleteList[r]}, point,
                [&](int) {
                    qDebug() << "[PaintMain]" << "delete pressed on row" << r;
                    const int g = NetworkArea::wifiEntryIndex(*this, wifiListPageIndex, r);
                    if (g >= 0 && g < currentWifiList.size() && currentWifiList.at(g).isCustom) {
                        showWifiDeleteConfirmPanel = true;
                        // Kept until the question is answered. Page 1, row 0 at 3 rows a page
                        // stores 3, which deleteCustomWifi also uses as the index in
                        // customWifiList.
                        wifiDeleteGlobalIndex = g;
                        wifiDeleteConfirm.clearDetailTextList();
                        wifiDeleteConfirm.setText(tr("Do you want to delete \"%1\"?").arg(currentWifiList.at(g).ESSID),
                                                  QString());
                        wifiDeleteConfirm.setVisible(true);
                    }
                },
                TouchEnd::PassOn);
            if (end != TouchEnd::PassOn)
                return end;
        }
        if (row.isPressed()) {
            row.setPressed(false);
            // A finger lifted outside the row joins nothing; the repaint only removes the mark.
            if (row.hitTest(point))
                NetworkArea::chooseWifi(*this, row.getInfo());
            return TouchEnd::Repaint;
        }
    }

    // 2. The switch.
    switch (releaseCheck(checkWifi, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        // Switching either way makes the old list and connection worthless, so they are dropped
        // before the job starts, and with the rows hidden none of them can be pressed meanwhile.
        wifiConnected = false;
        currentWifiList.clear();
        wifiListPageIndex = 0;
        wifiListPages = 0;
        NetworkArea::clearWifiRows(*this);
        showLoadingPanel = true;
        waitTimer.start(WIFI_WAIT_TICK_MS, this);
        if (!checkWifi.isChecked()) {
            wifiPowerOn = false;
            currentSelectAP.clearInfo();
            isWifiLoading = false;
            loadingStr = tr("Power off WLAN...");
            emit triggerWifiTask(WIFI_CLOSE, WifiInfo());
        } else {
            // On once the job reports the radio up.
            wifiPowerOn = false;
            isWifiLoading = true;
            loadingStr = tr("Connecting...");
            // A timer that is already running keeps its own period instead of being restarted with
            // the scan's.
            if (!updateTimeTimer.isActive())
                updateTimeTimer.start(WIFI_SCAN_TICK_MS, this);
            emit triggerWifiTask(WIFI_SCAN_WITH_UP, WifiInfo());
        }
        return TouchEnd::Repaint;
    }

    // 3. With the radio off nothing else is on the page.
    if (!wifiPowerOn)
        return TouchEnd::Quiet;

    // 4. The joined network's details.
    if (buttonCurrentWifi.isPressed()) {
        buttonCurrentWifi.setPressed(false);
        // Asked again on release, since the joined network may have gone after the press; then the
        // mark is cleared and no details open.
        if (NetworkArea::currentWifiShown(*this) && buttonCurrentWifi.hitTest(point))
            showWifiInfoPanel = true;
        return TouchEnd::Repaint;
    }

    // 5. The add-network panel, empty, on the name.
    if (buttonAddCustomAP.isPressed()) {
        buttonAddCustomAP.setPressed(false);
        if (buttonAddCustomAP.hitTest(point)) {
            // Cancel hides this panel without emptying it, so what was typed last time is cleared
            // on opening.
            editWifiAddESSID.setText(QString());
            NetworkArea::resetKeyField(editWifiAddPassword, checkPasswordAddSecure);
            showWifiPassInputErrorPanel = false;
            showWifiAddPanel = true;
            editWifiAddESSID.setFocused(true);
            editWifiAddPassword.setFocused(false);
            wifiAddAlphaKeyboard.setVisible(true);
        }
        return TouchEnd::Repaint;
    }

    // 6-7. Paging.
    return releaseButtons({wifiListPageIndex < wifiListPages - 1 ? &buttonWifiListNext : nullptr,
                           wifiListPageIndex > 0 ? &buttonWifiListPrev : nullptr},
                          point, [this](int i) {
                              // i is the place in the list above, and a null entry keeps its
                              // place, so 0 is Next even when only Prev is offered. The limits
                              // hold the page between 0 and the last one.
                              NetworkArea::fillWifiPage(*this, i == 0 ? qMin(wifiListPageIndex + 1, wifiListPages - 1)
                                                                      : qMax(wifiListPageIndex - 1, 0));
                          });
}
