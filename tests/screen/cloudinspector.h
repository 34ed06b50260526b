#ifndef KWQ_CLOUDINSPECTOR_H
#define KWQ_CLOUDINSPECTOR_H

// Test access to the cloud area: the cloud login page and the binding state.
// The one list of what tests, scenes and benchmarks may read, set and run
// there: PaintWidget names this struct a friend, and moving one of these
// members touches this file only. Each accessor hands out the member itself.

#include "paintwidget.h"

struct CloudInspector
{
    explicit CloudInspector(PaintWidget &screen) : s(screen) {}

    // ---- Settings pages ----
    bool &showSettingCloudPanel() { return s.showSettingCloudPanel; }
    bool &showCloudBindLoadingPanel() { return s.showCloudBindLoadingPanel; }
    QBasicTimer &cloudBindTimer() { return s.cloudBindTimer; }
    bool &isCloudBinded() { return s.isCloudBinded; }
    QString &cloudUserName() { return s.cloudUserName; }
    QString &cloudPassword() { return s.cloudPassword; }
    bool &isMachineBindSignalSend() { return s.isMachineBindSignalSend; }
    bool &showCloudLoginPassInputErrorPanel() { return s.showCloudLoginPassInputErrorPanel; }
    QString &cloudLoginPassErrorStr() { return s.cloudLoginPassErrorStr; }

    // ---- components ----
    ImageButton &buttonCloudLoginOK() { return s.buttonCloudLoginOK; }
    TextEditImage &editCloudLoginUserName() { return s.editCloudLoginUserName; }
    TextEditImage &editCloudLoginPassword() { return s.editCloudLoginPassword; }
    ImageButton &buttonCloudLoginPassInputErrorClose() { return s.buttonCloudLoginPassInputErrorClose; }
    MessageBoxPanel &cloudBindMessageBox() { return s.cloudBindMessageBox; }
    bool &cloudLoginAwaiting() { return s.cloudLoginAwaiting; }

private:
    PaintWidget &s;
};

#endif // KWQ_CLOUDINSPECTOR_H
