// Network touch: the Wi-Fi error, wait and information panels, the
// Ethernet editor and the Ethernet page. The WLAN page, its panels and its
// delete question are in paintwidget-mouseevent-network-wifi.cpp.

#include "paintwidget-network.h"
#include "paintwidget-kit.h"

#include "network/networktasktype.h"
#include "utility/config.h"
#include "utility/utility.h"

using namespace pagekit;

namespace {

// The wait panel's animation tick.
constexpr int NETWORK_WAIT_TICK_MS = 80;

} // namespace

// ---- Helpers ----

void PaintWidget::NetworkArea::closeEthernetPanel(PaintWidget &s)
{
    // Serves Cancel and an accepted OK alike. Only the editor's own field loses focus here; the
    // page's fields keep theirs.
    s.showEtherernetPanel = false;
    s.paramEthernetEdit.setFocused(false);
    s.numBoard.setVisible(false);
}

// Called before the job's signal is emitted, so the wait panel is already up if the job is handled
// at once. The flag and the timer are the same ones that WLAN joins use.
void PaintWidget::NetworkArea::startWait(PaintWidget &s)
{
    s.showLoadingPanel = true;
    s.loadingStr = PaintWidget::tr("Connecting to Ethernet...");
    s.waitTimer.start(NETWORK_WAIT_TICK_MS, &s);
}

// ---- Panels ----

bool PaintWidget::pressWifiConnectErrorPanel(const QPoint &point)
{
    return pressButton(buttonWifiErrorClose, point);
}

TouchEnd PaintWidget::releaseWifiConnectErrorPanel(const QPoint &point)
{
    return releaseClose(buttonWifiErrorClose, showWifiConnectErrorPanel, point);
}

bool PaintWidget::pressNetworkLoadingPanel(const QPoint &point)
{
    return pressButton(buttonCloseNetworkPanel, point);
}

// Cancel abandons the running job.
TouchEnd PaintWidget::releaseNetworkLoadingPanel(const QPoint &point)
{
    return releaseButtons({&buttonCloseNetworkPanel}, point, [this](int) {
        // One panel waits for WLAN and Ethernet jobs, so this cancels either. The panel and its
        // timer stop right away, without waiting for the job to end.
        showLoadingPanel = false;
        waitTimer.stop();
        emit closeNetworkTask();
    });
}

bool PaintWidget::pressWifiInfoPanel(const QPoint &)
{
    // Nothing is marked, because the release closes the panel wherever it falls.
    return false;
}

// Any release closes the Wi-Fi information.
TouchEnd PaintWidget::releaseWifiInfoPanel(const QPoint &)
{
    showWifiInfoPanel = false;
    return TouchEnd::Repaint;
}

bool PaintWidget::pressEthernetPanel(const QPoint &point)
{
    // Tried in the same order as on release: keys, field, then the two buttons.
    if (pressKey(numBoard, point) || pressEdit(paramEthernetEdit, point))
        return true;
    return pressButton(buttonChangeEthernetOK, point) || pressButton(buttonChangeEthernetCancel, point);
}

// The typed text stays in paramEthernetEdit until OK writes it to the page, so Cancel leaves the
// page's field as it was. Which of the four fields is being edited is told by its focus alone, set
// when the editor was opened.
TouchEnd PaintWidget::releaseEthernetPanel(const QPoint &point)
{
    // 1. The number pad: digits and the dot append, key 12 deletes.
    const int key = releaseKey(numBoard, point);
    // A negative key means the pad had no part in this release, and the later steps get their
    // turn. Key 0 ends the touch without typing anything.
    if (key >= 0) {
        if (key == 12)
            paramEthernetEdit.DeleteEnd();
        else if (key >= 1)
            paramEthernetEdit.setText(paramEthernetEdit.getText() + numBoard.getKey(key));
        return TouchEnd::Repaint;
    }
    // 2. The field.
    switch (releaseEdit(paramEthernetEdit, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
    case Field::Taken:
        return TouchEnd::Repaint;
    }
    // 3. OK: a valid address (or an empty DNS server) goes into its field;
    // 4. Cancel.
    return releaseButtons({&buttonChangeEthernetOK, &buttonChangeEthernetCancel}, point, [this](int i) {
        if (i == 1) {
            NetworkArea::closeEthernetPanel(*this);
            return;
        }
        const QString text = paramEthernetEdit.getText();
        // When the check refuses an empty text, this is an error for the address, mask and router,
        // and the message names the field. For the DNS server no message is built, and the last
        // test lets the empty text go on to be stored.
        if (!Utility::CheckIPValid(text)) {
            QString message;
            if (editNetworkIP.isFocused())
                message = tr("Invalid IP Address!");
            else if (editNetworkMask.isFocused())
                message = tr("Invalid Subnet Mask!");
            else if (editNetworkGate.isFocused())
                message = tr("Invalid Router!");
            if (!message.isEmpty()) {
                messageBox.setText(message, QString());
                messageBox.setVisible(true);
            }
            if (!(text.isEmpty() && editNetworkDNS.isFocused()))
                return;
        }
        // The text is stored as typed; it is turned into plain decimal only when the page's OK
        // applies it.
        for (TextEdit *field : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS}) {
            if (field->isFocused()) {
                field->setText(text);
                break;
            }
        }
        NetworkArea::closeEthernetPanel(*this);
    });
}

// ---- Pages ----

bool PaintWidget::pressSettingEthernetPage(const QPoint &point)
{
    // The only control that works in automatic mode, so it is tried before the test that shuts off
    // the fields and OK.
    if (pressCheck(checkNetworkAuto, point))
        return true;
    if (checkNetworkAuto.isChecked())
        return false;
    for (TextEdit *field : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS}) {
        if (pressEdit(*field, point))
            return true;
    }
    return pressButton(buttonSetNetorkManualOK, point);
}

// Fixed values travel in two stages: the editor fills the page's fields, and the page's OK copies
// them to networkIP and the others, to globalCfg and to the job. Turning DHCP on skips both stages
// and starts its job directly.
TouchEnd PaintWidget::releaseSettingEthernetPage(const QPoint &point)
{
    // 1. The DHCP switch: on starts the automatic job at once.
    switch (releaseCheck(checkNetworkAuto, point)) {
    case Field::NotHit:
        break;
    case Field::Missed:
        return TouchEnd::Repaint;
    case Field::Taken:
        numBoard.setVisible(false);
        // The switch has already changed at this point, so isChecked gives the new mode.
        if (checkNetworkAuto.isChecked()) {
            for (TextEdit *field : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS})
                field->setFocused(false);
            // Edits that were never applied with OK are dropped: the fields go back to the values
            // the page holds as current.
            editNetworkIP.setText(networkIP);
            editNetworkMask.setText(networkMask);
            editNetworkGate.setText(networkGate);
            editNetworkDNS.setText(networkDNS);
            // The ethernetManual values are left alone, so the fixed setup stays in the
            // configuration while DHCP is in use.
            globalCfg.isAutoDHCP = true;
            globalCfg.saveFile();
            // The mode applied, so Exit shows it.
            lastAutoNetworkFlag = true;
            NetworkArea::startWait(*this);
            emit triggerNetworkTask(AUTO_LOCAL_NETWORK, QString(), QString(), QString(), QString());
        } else {
            // Automatic stays the mode applied until OK.
            lastAutoNetworkFlag = true;
        }
        return TouchEnd::Repaint;
    }
    // 2. With DHCP on the page takes nothing more.
    if (checkNetworkAuto.isChecked())
        return TouchEnd::Quiet;
    // 3. A field opens the value editor.
    for (TextEdit *field : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS}) {
        switch (releaseEdit(*field, point)) {
        case Field::NotHit:
            continue;
        case Field::Missed:
            // The touch began on this field but ended off it, so the search stops and no editor
            // opens.
            return TouchEnd::Repaint;
        case Field::Taken:
            // Exactly one field may hold the focus: the editor picks both its error text and the
            // field it writes to by it.
            for (TextEdit *other : {&editNetworkIP, &editNetworkMask, &editNetworkGate, &editNetworkDNS})
                other->setFocused(other == field);
            numBoard.setVisible(true);
            showEtherernetPanel = true;
            paramEthernetEdit.setText(field->getText());
            paramEthernetEdit.setFocused(true);
            return TouchEnd::Repaint;
        }
    }
    // 4. OK applies the fixed setup once every field is valid.
    const TouchEnd end = releaseButtons(
        {&buttonSetNetorkManualOK}, point,
        [this](int) {
            const QString ip = editNetworkIP.getText(), mask = editNetworkMask.getText(),
                          gate = editNetworkGate.getText(), dns = editNetworkDNS.getText();
            // The checks stop at the first invalid field, so one message is shown at a time, and
            // nothing is stored or started until all of them pass. Only the DNS server may be
            // empty.
            QString message;
            if (!Utility::CheckIPValid(ip))
                message = tr("Invalid IP Address");
            else if (!Utility::CheckIPValid(mask))
                message = tr("Invalid Subnet Mask");
            else if (!Utility::CheckIPValid(gate))
                message = tr("Invalid Router");
            else if (!dns.isEmpty() && !Utility::CheckIPValid(dns))
                message = tr("Invalid DNS Address");
            if (!message.isEmpty()) {
                messageBox.setText(message, QString());
                messageBox.setVisible(true);
                return;
            }
            // Each part in plain decimal, in the file and for the job.
            const auto plain = [](const QString &quad) {
                // Only the DNS server can still be empty here; it stays empty and is not passed to
                // the conversion.
                return quad.isEmpty() ? quad : Utility::PlainIPAddress(quad);
            };
            // Always false here, because step 2 returns while the switch is on. Fixed mode thus
            // counts as applied from OK on, and not from the moment DHCP was switched off.
            lastAutoNetworkFlag = checkNetworkAuto.isChecked();
            networkIP = plain(ip);
            networkMask = plain(mask);
            networkGate = plain(gate);
            networkDNS = plain(dns);
            // Mode and addresses are saved together before the job starts, so the file holds the
            // setup whatever the job's outcome.
            globalCfg.isAutoDHCP = false;
            globalCfg.ethernetManualIP = networkIP;
            globalCfg.ethernetManualMask = networkMask;
            globalCfg.ethernetManualGate = networkGate;
            globalCfg.ethernetManualDNS = networkDNS;
            globalCfg.saveFile();
            NetworkArea::startWait(*this);
            emit triggerNetworkTask(MANUAL_LOCAL_NETWORK, networkIP, networkMask, networkGate, networkDNS);
        },
        TouchEnd::PassOn);
    // PassOn means that OK had no part in the touch, which leaves only step 5.
    if (end != TouchEnd::PassOn)
        return end;
    // 5. Anything else hides the number pad.
    numBoard.setVisible(false);
    return TouchEnd::Repaint;
}
