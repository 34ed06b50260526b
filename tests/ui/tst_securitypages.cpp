// The security area: the root and lock passwords (never shown back, the
// root one through chpasswd's standard input, the lock one in its stored
// form), the Reset page (privacy reset, factory reset hand-over, statistics
// clearing and its time-out, the busy refusals), the switches with their
// notes, the preheat panel, the language page, More Settings, and what the
// pages paint.

#include "paintwidget-security.h"
#include "screenfixture.h"
#include "testroot.h"

#include "global.h"
#include "kwqplatform.h"
#include "utility/config.h"
#include "utility/simplecrypt.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace kwqscreen;

namespace {

QJsonObject printerCfg()
{
    return QJsonDocument::fromJson(kwqtest::readHostFile(Config::filePath())).object();
}

QString decipher(const QString &cipher)
{
    return SimpleCrypt(passwordKey()).decryptToString(cipher);
}

QString tool(const char *devicePath)
{
    return QString::fromLatin1(devicePath);
}

// A fixture over a fresh printer.cfg (a test before may have saved one).
struct Fresh {
    explicit Fresh(UiBuild build, const QString &language = QStringLiteral("en"))
    {
        QFile::remove(Config::filePath());
        fx.reset(new ScreenFixture(build, language));
    }
    std::unique_ptr<ScreenFixture> fx;
};

// Counts the log lines that tell of the idle watch's start by a confirm.
struct IdleWatchStarts {
    IdleWatchStarts()
    {
        instance = this;
        previous = qInstallMessageHandler(&IdleWatchStarts::handle);
    }
    ~IdleWatchStarts()
    {
        qInstallMessageHandler(previous);
        instance = nullptr;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("start detect activity from user")))
            ++instance->count;
        else
            instance->previous(type, context, message);
    }
    static IdleWatchStarts *instance;
    QtMessageHandler previous = nullptr;
    int count = 0;
};
IdleWatchStarts *IdleWatchStarts::instance = nullptr;

QStringList textsOf(ScreenFixture &fx)
{
    RecordingDevice rec(fx.canvasSize());
    fx.record(rec);
    return rec.textStrings();
}

} // namespace

struct SecurityTests;
template <> struct PaintWidgetInspector::Area<SecurityTests> {
    static void open(PaintWidget &s, bool PaintWidget::*page)
    {
        s.isPreLoading = false;
        s.showSettingPanel = true;
        s.*page = true;
    }
    static QPoint centre(const CheckBox &box)
    {
        return box.getPos() + QPoint(box.getSize().width() / 2, box.getSize().height() / 2);
    }
    static QPoint yes(const InfoConfirmPanel &panel) { return panel.okButtonPos() + QPoint(85, 31); }
    static QPoint no(const InfoConfirmPanel &panel) { return panel.cancelButtonPos() + QPoint(85, 31); }

    // ---- Passwords ----

    static void rootPasswordThroughChpasswd_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("one character") << QStringLiteral("x");
        QTest::newRow("spaces") << QStringLiteral("a b  c");
        QTest::newRow("quotes") << QStringLiteral("it's \"q\"");
        QTest::newRow("dollar") << QStringLiteral("$HOME$(id)");
        QTest::newRow("semicolon") << QStringLiteral("a;reboot;b");
        QTest::newRow("backslash") << QStringLiteral("back\\slash\\");
    }
    static void rootPasswordThroughChpasswd()
    {
        QFETCH(QString, password);
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString chpasswd = tool(TOOL_CHPASSWD);
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        QVERIFY(s.showSSHPasswordPanel);
        s.editSSHPassword.setText(password);
        fx.tapComponent(s.buttonChangeSSHPassOK);
        QVERIFY(!s.showSSHPasswordPanel);
        // One run, no argument, the password on standard input only.
        QCOMPARE(kwqtest::toolCalls(chpasswd), QList<QStringList>{QStringList()});
        QCOMPARE(kwqtest::toolInputs(chpasswd), QList<QByteArray>{"root:" + password.toUtf8() + "\n"});
        QCOMPARE(globalCfg.sshPassword, password);
        const QString stored = printerCfg().value(QStringLiteral("ssh_pass")).toString();
        QVERIFY(stored != password);
        QCOMPARE(decipher(stored), password);
        QVERIFY(s.editSSHPassword.getText().isEmpty());
    }

    static void rootPasswordRefusals()
    {
        Fresh f(UiBuild::Default, QStringLiteral("fr"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString chpasswd = tool(TOOL_CHPASSWD);
        globalCfg.sshPassword = QStringLiteral("kept");
        QVERIFY(globalCfg.saveFile());

        // Empty: the error box, nothing run.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        fx.tapComponent(s.buttonChangeSSHPassOK);
        QVERIFY(s.showSSHPassInputErrorPanel);
        QCOMPARE(s.sshPassErrorStr, PaintWidget::tr("Password is too short"));
        fx.tapComponent(s.buttonSSHPassInputErrorClose);
        QVERIFY(!s.showSSHPassInputErrorPanel && s.showSSHPasswordPanel);
        // Cancel changes nothing.
        s.editSSHPassword.setText(QStringLiteral("dropped"));
        fx.tapComponent(s.buttonChangeSSHPassCancel);
        QVERIFY(!s.showSSHPasswordPanel);
        QVERIFY(kwqtest::toolCalls(chpasswd).isEmpty());

        // chpasswd refuses: the stored password stays, a translated note says so.
        kwqtest::installScriptedTool(chpasswd, {kwqtest::FakeRun{{}, "chpasswd: failed", 1}}, true);
        fx.tapComponent(s.buttonSetSSHPassword);
        s.editSSHPassword.setText(QStringLiteral("new one"));
        fx.tapComponent(s.buttonChangeSSHPassOK);
        QCOMPARE(kwqtest::toolCalls(chpasswd).size(), 1);
        QCOMPARE(globalCfg.sshPassword, QStringLiteral("kept"));
        QCOMPARE(decipher(printerCfg().value(QStringLiteral("ssh_pass")).toString()), QStringLiteral("kept"));
        QVERIFY(s.listInfoBox.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("SSH password"));
        QVERIFY(!textsOf(fx).join(QLatin1Char('\n')).contains(QLatin1String("new one")));
    }

    static void storedPasswordsNeverShown()
    {
        const QString secret = QStringLiteral("hunter22");
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            {
                Fresh f(build);
                globalCfg.sshPassword = secret;
                globalCfg.screenLockPassword = PaintWidget::lockPasswordStoredForm(secret);
                QVERIFY(globalCfg.saveFile());
            }
            // A screen built over the stored passwords (the file is kept).
            ScreenFixture fx(build, QStringLiteral("en"));
            PaintWidget &s = fx.screen();
            QCOMPARE(globalCfg.sshPassword, secret);
            QVERIFY(s.editSSHPassword.getText().isEmpty());
            open(s, &PaintWidget::showSettingSecurityPanel);
            fx.tapComponent(s.buttonSetSSHPassword);
            QVERIFY(s.showSSHPasswordPanel);
            QVERIFY(s.editSSHPassword.getText().isEmpty() && s.editSSHPassword.IsSecure());
            QString drawn = textsOf(fx).join(QLatin1Char('\n'));
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            fx.tapComponent(s.buttonChangeSSHPassCancel);
            fx.tap(centre(s.checkEnableLockScreen));
            QVERIFY(s.showScreenLockPassEditPanel);
            QVERIFY(s.editScreenLockPassword.getText().isEmpty() && s.editScreenLockPassword.IsSecure());
            drawn = textsOf(fx).join(QLatin1Char('\n'));
            QVERIFY(!drawn.contains(secret) && !drawn.contains(QLatin1Char('*')));
            // The eye shows only what is typed now.
            s.editScreenLockPassword.setText(QStringLiteral("ab"));
            fx.tap(centre(s.checkScreenLockPasswordEditSecure));
            QVERIFY(!s.editScreenLockPassword.IsSecure());
            const QStringList shown = textsOf(fx);
            QVERIFY(shown.contains(QStringLiteral("ab")));
            QVERIFY(!shown.join(QLatin1Char('\n')).contains(secret));
            QFile::remove(Config::filePath());
        }
    }

    static void lockPasswordStoredOnce()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        FakeClock clock;
        open(s, &PaintWidget::showSettingSecurityPanel);
        const QString typed = QStringLiteral("a\\b\"c");
        const QString form = QStringLiteral("a\\\\b\\\"c");

        // Empty: refused with its own text.
        fx.tap(centre(s.checkEnableLockScreen));
        fx.tapComponent(s.buttonChangeScreenLockPassOK);
        QVERIFY(s.showScreenLockPassEditErrorPanel);
        QCOMPARE(s.screenLockPassErrorStr, PaintWidget::tr("Password is too short!"));
        fx.tapComponent(s.buttonScreenLockPassInputErrorClose);
        // Cancel: the switch goes back off, the configuration is untouched.
        fx.tapComponent(s.buttonChangeScreenLockPassCancel);
        QVERIFY(!s.showScreenLockPassEditPanel && !s.checkEnableLockScreen.isChecked());
        QVERIFY(!globalCfg.isEnableLockScreen);

        QVERIFY(!s.isActiveDetectStart);
        IdleWatchStarts starts;
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                fx.tap(centre(s.checkEnableLockScreen)); // off again: saved at once
                QVERIFY(!globalCfg.isEnableLockScreen && !s.isEnableLockScreen);
                clock.advance(60000);
            }
            fx.tap(centre(s.checkEnableLockScreen));
            QVERIFY(s.showScreenLockPassEditPanel);
            QVERIFY(s.editScreenLockPassword.getText().isEmpty());
            s.editScreenLockPassword.setText(typed);
            fx.tapComponent(s.buttonChangeScreenLockPassOK);
            QVERIFY(!s.showScreenLockPassEditPanel);
            QCOMPARE(globalCfg.screenLockPassword, form);
            QVERIFY(globalCfg.isEnableLockScreen && s.isEnableLockScreen);
            QCOMPARE(decipher(printerCfg().value(QStringLiteral("lock_pass")).toString()), form);
            QCOMPARE(s.listInfoBox.textStr, QStringLiteral("Lock screen after 5 minutes of inactivity."));
            QVERIFY(s.isActiveDetectStart);
            // The idle watch starts once, at the first confirm.
            QCOMPARE(starts.count, 1);
            s.listInfoBox.setVisible(false);
        }

        // The lock screen takes the same typed text.
        s.showSettingPanel = false;
        s.showScreenSaverPanel = true;
        fx.tap(QPoint(300, 500));
        QVERIFY(s.showScreenSaverPasswordPanel);
        s.editScreenLockPassword.setText(typed);
        fx.tapComponent(s.buttonChangeScreenLockPassOK);
        QVERIFY(!s.showScreenSaverPanel);
    }

    // ---- Reset ----

    static void privacyReset_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("passwdExit");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("portrait en") << UiBuild::Portrait << "en" << 0
                                     << "Privacy and security settings have been reset." << "";
        QTest::newRow("default jp split") << UiBuild::Default << "jp" << 0 << "Privacy and security settings"
                                          << "have been reset.";
        QTest::newRow("passwd fails") << UiBuild::Portrait << "en" << 1
                                      << "Privacy and security settings have been reset,"
                                      << "but the SSH password could not be locked.";
    }
    static void privacyReset()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(int, passwdExit);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Fresh f(build, language);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        globalCfg.sshPassword = QStringLiteral("root pass");
        globalCfg.screenLockPassword = QStringLiteral("lock");
        globalCfg.isEnableLockScreen = true;
        globalCfg.isEnableDashboard = false;
        s.isEnableLockScreen = true;
        s.checkEnableLockScreen.setChecked(true);
        s.checkSettingDashboard.setChecked(false);
        const QString passwd = tool(TOOL_PASSWD);
        kwqtest::installFakeTool(passwd, passwdExit);
        kwqtest::clearToolCalls(passwd);
        open(s, &PaintWidget::showSettingResetPanel);
        s.isPrinting = true; // allowed while printing
        fx.tapComponent(s.buttonResetSecuritySetting);
        QVERIFY(s.resetSecuritySettingConfirm.isVisible());
        fx.tap(yes(s.resetSecuritySettingConfirm));
        QVERIFY(!s.resetSecuritySettingConfirm.isVisible());
        const QJsonObject cfg = printerCfg();
        QCOMPARE(decipher(cfg.value(QStringLiteral("ssh_pass")).toString()), QString());
        QCOMPARE(decipher(cfg.value(QStringLiteral("lock_pass")).toString()), QString());
        QCOMPARE(cfg.value(QStringLiteral("enable_lockscreen")).toBool(), false);
        QCOMPARE(cfg.value(QStringLiteral("enable_dashboard")).toBool(), true);
        QVERIFY(!s.isEnableLockScreen && !s.checkEnableLockScreen.isChecked() && s.checkSettingDashboard.isChecked());
        QCOMPARE(kwqtest::toolCalls(passwd), (QList<QStringList>{{QStringLiteral("-l"), QStringLiteral("root")}}));
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr(first.toUtf8().constData()));
        QCOMPARE(s.listInfoBox.detailStr, second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
    }

    static void factoryReset()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        const QString marker = PaintWidget::SecurityArea::factoryMarkerPath();
        const QString sync = tool(TOOL_SYNC);
        const QString reboot = tool(TOOL_REBOOT);
        const QString seen = kwqtest::root() + QStringLiteral("/sync-saw-marker");
        // The sync stand-in notes whether the marker was already there.
        kwqtest::installScript(sync, kwqtest::recordingLines(sync) + "[ -e '" + marker.toUtf8() + "' ] && echo yes >'" +
                                         seen.toUtf8() + "'\nexit 0\n");
        kwqtest::installFakeTool(reboot);
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);

        // "No" in the second confirm: nothing written.
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        QVERIFY(!s.restoreFactorySettingConfirm.isVisible() && s.restoreFactoryToRestartConfirm.isVisible());
        fx.tap(no(s.restoreFactoryToRestartConfirm));
        QVERIFY(!s.restoreFactoryToRestartConfirm.isVisible());
        QVERIFY(!QFile::exists(marker));

        // Both confirms: marker, then sync, the power-down panel, the link
        // closed, and the reboot when the 3 s timer runs out.
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        fx.tap(yes(s.restoreFactoryToRestartConfirm));
        QVERIFY(QFile::exists(marker));
        QCOMPARE(QFileInfo(marker).size(), 0);
        QCOMPARE(kwqtest::toolCalls(sync).size(), 1);
        QCOMPARE(kwqtest::readHostFile(seen), QByteArray("yes\n"));
        QVERIFY(s.showPowerDownPanel && s.isSystemReboot);
        QCOMPARE(s.powerDownStr, PaintWidget::tr("Printer is about to restart"));
        QVERIFY(s.waitTimer.isActive());
        QCOMPARE(close.size(), 1);
        QVERIFY(s.restartDelayTimer.isActive());
        QCOMPARE(s.restartDelayTimer.interval(), 3000);
        QVERIFY(kwqtest::toolCalls(reboot).isEmpty());
        s.restartDelayTimer.stop();
        QVERIFY(QMetaObject::invokeMethod(&s.restartDelayTimer, "timeout", Qt::DirectConnection));
        QCOMPARE(kwqtest::toolCalls(reboot).size(), 1);
        QFile::remove(marker);
        QFile::remove(seen);
    }

    static void factoryResetMarkerNotWritable()
    {
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        // Tests run as root, to whom a read-only mode is no bar: a folder in
        // the marker's place makes it as unwritable.
        const QString marker = PaintWidget::SecurityArea::factoryMarkerPath();
        QVERIFY(QDir().mkpath(marker));
        kwqtest::clearToolCalls(tool(TOOL_SYNC));
        kwqtest::installFakeTool(tool(TOOL_REBOOT));
        QSignalSpy close(&s, &PaintWidget::triggerSerialClose);
        fx.tapComponent(s.buttonRestoreFactorySetting);
        fx.tap(yes(s.restoreFactorySettingConfirm));
        fx.tap(yes(s.restoreFactoryToRestartConfirm));
        QVERIFY(!s.restoreFactoryToRestartConfirm.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Printer cannot restore factory settings."));
        QVERIFY(!s.showPowerDownPanel && !s.restartDelayTimer.isActive());
        QCOMPARE(close.size(), 0);
        QVERIFY(kwqtest::toolCalls(tool(TOOL_SYNC)).isEmpty());
        QVERIFY(QDir(marker).removeRecursively());
    }

    static void clearStatisticsWait()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(s.clearPrintStatConfirm.isVisible());
        fx.tap(no(s.clearPrintStatConfirm));
        QVERIFY(!s.clearPrintStatConfirm.isVisible());
        QCOMPARE(clear.size(), 0);
        fx.tapComponent(s.buttonClearPrintStat);
        fx.tap(yes(s.clearPrintStatConfirm));
        QCOMPARE(clear.size(), 1);
        QVERIFY(s.showClearPrintStatLoadingPanel && s.clearPrintStatTimer.isActive());
        QCOMPARE(s.clearPrintStatLoadingStr, PaintWidget::tr("Clearing print statistics..."));
        QVERIFY(s.clearPrintStatTimeout.isActive());
        QCOMPARE(s.clearPrintStatTimeout.interval(), PaintWidget::CLEAR_PRINT_STAT_TIMEOUT_MS);
        // Touches change nothing while it waits.
        s.clearPrintStatTimer.stop();
        QCOMPARE(fx.countRepaints([&] { fx.tapComponent(s.buttonSettingResetBack); }), 0);
        QVERIFY(s.showSettingResetPanel && s.showClearPrintStatLoadingPanel);
        // No answer: the wait ends with its note, and the next tap works.
        s.clearPrintStatTimeout.stop();
        QVERIFY(QMetaObject::invokeMethod(&s.clearPrintStatTimeout, "timeout", Qt::DirectConnection));
        QVERIFY(!s.showClearPrintStatLoadingPanel);
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Print statistics were not cleared in time."));
        s.listInfoBox.setVisible(false);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(s.clearPrintStatConfirm.isVisible());
    }

    static void busyRefusals_data()
    {
        QTest::addColumn<int>("state"); // 0 printing, 1 paused, 2 waiting for an operation
        QTest::newRow("printing") << 0;
        QTest::newRow("paused") << 1;
        QTest::newRow("operation awaited") << 2;
    }
    static void busyRefusals()
    {
        QFETCH(int, state);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingResetPanel);
        if (state == 0)
            s.isPrinting = true;
        else if (state == 1)
            s.currentPrintState = PRINT_PAUSED;
        else
            s.isWaitingOperation = true;
        QVERIFY(s.isPrintState());
        QSignalSpy clear(&s, &PaintWidget::triggerClearPrintState);
        fx.tapComponent(s.buttonClearPrintStat);
        QVERIFY(!s.clearPrintStatConfirm.isVisible());
        QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Printer is busy."));
        QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("Please clear print statistics when printer is idle."));
        s.listInfoBox.setVisible(false);
        fx.tapComponent(s.buttonRestoreFactorySetting);
        QVERIFY(!s.restoreFactorySettingConfirm.isVisible());
        QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("Please restore factory settings when printer is idle."));
        QCOMPARE(clear.size(), 0);
        QVERIFY(!QFile::exists(PaintWidget::SecurityArea::factoryMarkerPath()));
    }

    // ---- Switches ----

    static void switchTable_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("which"); // 0 FastStop, 1 Monitor, 2 clear info, 3 cool down
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const QString later = QStringLiteral("take effect after restart.");
        QTest::newRow("FastStop portrait en") << UiBuild::Portrait << "en" << 0 << "use_emergency_stop"
                                              << "\"FastStop\" setting will take effect after restart." << "";
        QTest::newRow("FastStop portrait ru") << UiBuild::Portrait << "ru" << 0 << "use_emergency_stop"
                                              << "\"FastStop\" setting will" << later;
        QTest::newRow("FastStop default es") << UiBuild::Default << "es" << 0 << "use_emergency_stop"
                                             << "\"FastStop\" setting will" << later;
        QTest::newRow("Monitor portrait ru") << UiBuild::Portrait << "ru" << 1 << "use_monitor_task"
                                             << "\"Monitor\" setting will take effect after restart." << "";
        QTest::newRow("Monitor default fr") << UiBuild::Default << "fr" << 1 << "use_monitor_task"
                                            << "\"Monitor\" setting will" << later;
        QTest::newRow("clear info") << UiBuild::Default << "en" << 2 << "clear_info_after_completed" << "" << "";
        QTest::newRow("cool down") << UiBuild::Portrait << "cn" << 3 << "cool_down_after_loadunload" << "" << "";
    }
    static void switchTable()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(int, which);
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Fresh f(build, language);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        CheckBox *boxes[] = {&s.checkUseFastStop, &s.checkUseMonitor, &s.checkClearInfoAfterCompleted,
                             &s.checkCoolDownAfterLoadUnload};
        CheckBox &box = *boxes[which];
        const bool before = printerCfg().value(key).toBool();
        QCOMPARE(box.isChecked(), before);
        // A touch that slides off the switch changes nothing.
        fx.press(centre(box));
        fx.release(QPoint(5, 5));
        QCOMPARE(box.isChecked(), before);
        fx.tap(centre(box));
        QCOMPARE(box.isChecked(), !before);
        QCOMPARE(printerCfg().value(key).toBool(), !before);
        QCOMPARE(s.listInfoBox.isVisible(), !first.isEmpty());
        if (!first.isEmpty()) {
            QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr(first.toUtf8().constData()));
            QCOMPARE(s.listInfoBox.detailStr,
                     second.isEmpty() ? QString() : PaintWidget::tr(second.toUtf8().constData()));
        }
    }

    static void ueipIgnoresTouches()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        QVERIFY(!s.checkEnableUEIP.isEnabled());
        const bool before = s.checkEnableUEIP.isChecked();
        // In the portrait build its place is the cool-down switch's but for
        // its right edge, which only it covers.
        const QPoint edge(995, 200);
        QVERIFY(s.checkEnableUEIP.hitTest(edge) && !s.checkCoolDownAfterLoadUnload.hitTest(edge));
        fx.paint();
        QCOMPARE(fx.countRepaints([&] { fx.tap(edge); }), 0);
        QCOMPARE(s.checkEnableUEIP.isChecked(), before);
        QVERIFY(!s.listInfoBox.isVisible());
    }

    static void statisticsConfirm()
    {
        Fresh f(UiBuild::Default, QStringLiteral("ru"));
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingSecurityPanel);
        const bool before = s.checkSettingDashboard.isChecked();
        QCOMPARE(before, globalCfg.isEnableDashboard);
        fx.tap(centre(s.checkSettingDashboard));
        QVERIFY(s.dashboardSettingConfirm.isVisible());
        QCOMPARE(s.checkSettingDashboard.isChecked(), before);
        QCOMPARE(s.dashboardSettingConfirm.textStr,
                 before ? PaintWidget::tr("Do you want to disable statistics collection?")
                        : PaintWidget::tr("Do you want to enable statistics collection?"));
        QCOMPARE(s.dashboardSettingConfirm.detailStrLines.size(), 2); // Russian: two lines
        fx.tap(no(s.dashboardSettingConfirm));
        QVERIFY(!s.dashboardSettingConfirm.isVisible());
        QCOMPARE(s.checkSettingDashboard.isChecked(), before);
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), before);
        fx.tap(centre(s.checkSettingDashboard));
        fx.tap(yes(s.dashboardSettingConfirm));
        QCOMPARE(s.checkSettingDashboard.isChecked(), !before);
        QCOMPARE(printerCfg().value(QStringLiteral("enable_dashboard")).toBool(), !before);
    }

    // ---- Preheat ----

    static void preheatEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("note");
        QTest::newRow("29.9 switches it off") << "29.9" << 0 << true;
        QTest::newRow("30 switches it on") << "30" << 30 << false;
        QTest::newRow("310") << "310" << 310 << false;
        QTest::newRow("empty changes nothing") << "" << 200 << false;
        QTest::newRow("lone point changes nothing") << "." << 200 << false;
    }
    static void preheatEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, note);
        Fresh f(UiBuild::Default);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        s.preHeatAfterRecoveryTemperature = 200;
        globalCfg.preHeatAfterRecoveryTemperature = 200;
        open(s, &PaintWidget::showSettingProcessControlPanel);
        fx.tapComponent(s.buttonPreheatAfterRecovery);
        QVERIFY(s.showPreheatAfterRecoveryPanel && s.paramValueBoard.isVisible());
        QCOMPARE(s.paramValueEdit.getText(), QStringLiteral("200"));
        s.paramValueEdit.setHighlighted(false);
        s.paramValueEdit.setText(typed);
        fx.tapComponent(s.buttonChangePreheatTempOK);
        QVERIFY(!s.showPreheatAfterRecoveryPanel && !s.paramValueBoard.isVisible());
        QCOMPARE(s.preHeatAfterRecoveryTemperature, stored);
        QCOMPARE(globalCfg.preHeatAfterRecoveryTemperature, stored);
        if (!typed.isEmpty() && typed != QLatin1String("."))
            QCOMPARE(printerCfg().value(QStringLiteral("preheat_after_recovery_temperature")).toInt(), stored);
        QCOMPARE(s.listInfoBox.isVisible(), note);
        if (note) {
            QCOMPARE(s.listInfoBox.textStr, PaintWidget::tr("Preheat function will be disabled"));
            QCOMPARE(s.listInfoBox.detailStr, PaintWidget::tr("if the target temperature is lower than %1")
                                                  .arg(QStringLiteral("30\u00B0C")));
        }
    }

    // ---- Language and More Settings ----

    static void languageCodes_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("split");
        const char *codes[] = {"en", "cn", "fr", "ru", "jp", "es"};
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("portrait %s", codes[i]) << UiBuild::Portrait << i << codes[i] << false;
            QTest::addRow("default %s", codes[i]) << UiBuild::Default << i << codes[i] << false;
        }
    }
    static void languageCodes()
    {
        QFETCH(UiBuild, build);
        QFETCH(int, row);
        QFETCH(QString, code);
        Fresh f(build);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showLanguageSelectionPanel);
        QCOMPARE(PaintWidget::SecurityArea::languagePages(s), 1);
        fx.tap(centre(s.settingLanugageCheckList.at(row)));
        QCOMPARE(s.settingLanguageSelectIndex, row);
        QVERIFY(s.settingLanugageCheckList.at(row).isChecked());
        QCOMPARE(s.currenntLanguageStr, s.languageStrList.at(row));
        // One page: Next changes nothing.
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 0);
        fx.tapComponent(s.buttonSettingLanguagOK);
        QVERIFY(!s.showLanguageSelectionPanel);
        QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), code);
        QCOMPARE(s.listInfoBox.textStr, QStringLiteral("Language setting will take effect after restart."));
    }

    static void languageNoteSplits()
    {
        struct Row {
            UiBuild build;
            const char *language;
            bool split;
        };
        const Row rows[] = {{UiBuild::Portrait, "fr", true}, {UiBuild::Portrait, "ru", false},
                            {UiBuild::Default, "ru", true}, {UiBuild::Default, "jp", false}};
        for (const Row &r : rows) {
            Fresh f(r.build, QString::fromLatin1(r.language));
            PaintWidget &s = f.fx->screen();
            open(s, &PaintWidget::showLanguageSelectionPanel);
            // An index outside the list stores "en".
            s.settingLanguageSelectIndex = 9;
            f.fx->tapComponent(s.buttonSettingLanguagOK);
            QCOMPARE(printerCfg().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
            QCOMPARE(s.listInfoBox.detailStr.isEmpty(), !r.split);
        }
    }

    static void languagePaging()
    {
        // Nine names in the portrait build: two pages of eight; the second
        // shows one slot, highlighted by slot, with Prev and no Next.
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showLanguageSelectionPanel);
        for (int i = 0; i < 3; ++i)
            s.languageStrList.append(QStringLiteral("Extra %1").arg(i));
        QCOMPARE(PaintWidget::SecurityArea::languagePages(s), 2);
        s.settingLanguageSelectIndex = 8;
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 1);
        QVERIFY(s.settingLanugageCheckList.at(0).isChecked());
        RecordingDevice rec(fx.canvasSize());
        fx.record(rec);
        QVERIFY(rec.findText(QStringLiteral("2 / 2")));
        QVERIFY(rec.findText(QStringLiteral("Extra 2")));
        QVERIFY(!rec.findText(QStringLiteral("Extra 1")));
        int highlights = 0;
        for (const FillItem &fill : rec.fills())
            highlights += fill.color == QColor(77, 77, 77) && fill.rect == QRectF(54, 141, 450, 64);
        QCOMPARE(highlights, 1);
        // The last page: Next does nothing, Prev goes back.
        fx.tapComponent(s.buttonSettingLanguagNext);
        QCOMPARE(s.settingLanguagePageIndex, 1);
        fx.tapComponent(s.buttonSettingLanguagPrev);
        QCOMPARE(s.settingLanguagePageIndex, 0);
        QVERIFY(!s.settingLanugageCheckList.at(0).isChecked());
    }

    static void moreSettingsEntries()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            struct Entry {
                ImageButton *button;
                bool PaintWidget::*page;
            };
            const Entry entries[] = {
                {&s.buttonSettingAbout, &PaintWidget::showAboutPanel},
                {&s.buttonSettingHardware, &PaintWidget::showSettingHardwarePanel},
                {&s.buttonSerialLogView, &PaintWidget::showSerialLogPanel},
                {&s.buttonSettingSecurity, &PaintWidget::showSettingSecurityPanel},
                {&s.buttonSettingProcessControl, &PaintWidget::showSettingProcessControlPanel},
                {&s.buttonSettingReset, &PaintWidget::showSettingResetPanel},
            };
            for (const Entry &e : entries) {
                open(s, &PaintWidget::showSettingMorePanel);
                fx.tapComponent(*e.button);
                QVERIFY(s.*e.page);
                s.*e.page = false;
            }
            // The cloud entry is neither drawn nor touched.
            open(s, &PaintWidget::showSettingMorePanel);
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            QCOMPARE(rec.imageNames().count(QStringLiteral(":/cn/setting/setting-about-inactive")), 6);
            QCOMPARE(fx.countRepaints([&] { fx.tap(ScreenFixture::centreOf(s.buttonSettingCloud)); }), 0);
            QVERIFY(!s.showSettingCloudPanel);
            fx.tapComponent(s.buttonSettingMoreBack);
            QVERIFY(!s.showSettingMorePanel);
        }
    }

    // ---- Painting ----

    static void preheatShown()
    {
        Fresh f(UiBuild::Portrait);
        ScreenFixture &fx = *f.fx;
        PaintWidget &s = fx.screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        const QList<QPair<int, QString>> cases = {{0, QStringLiteral("Disabled")},
                                                  {29, QStringLiteral("Disabled")},
                                                  {30, QStringLiteral("30\u00B0C")},
                                                  {31, QStringLiteral("31\u00B0C")}};
        for (const auto &c : cases) {
            globalCfg.preHeatAfterRecoveryTemperature = c.first;
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            const TextItem *value = rec.findText(c.second);
            QVERIFY2(value, qPrintable(c.second));
            QCOMPARE(value->pen, QColor(174, 174, 174));
        }
    }

    static void labelSplits_data()
    {
        QTest::addColumn<UiBuild>("build");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("whole"); // drawn on one line
        QTest::addColumn<QStringList>("halves"); // drawn as halves
        const QString cool = QStringLiteral("Cool down after loading or unloading filaments");
        const QString preheat = QStringLiteral("Preheat after print recovery");
        const QString clear = QStringLiteral("Clear info after a print completed");
        QTest::newRow("portrait cn") << UiBuild::Portrait << "cn" << QStringList{cool, preheat, clear} << QStringList{};
        QTest::newRow("portrait en") << UiBuild::Portrait << "en" << QStringList{preheat, clear}
                                     << QStringList{QStringLiteral("Cool down")};
        QTest::newRow("portrait fr") << UiBuild::Portrait << "fr" << QStringList{}
                                     << QStringList{QStringLiteral("Cool down"), QStringLiteral("Preheat after"),
                                                    QStringLiteral("Clear info")};
        QTest::newRow("default en") << UiBuild::Default << "en" << QStringList{cool, preheat, clear} << QStringList{};
        QTest::newRow("default fr") << UiBuild::Default << "fr" << QStringList{preheat, clear}
                                    << QStringList{QStringLiteral("Cool down")};
        QTest::newRow("default es") << UiBuild::Default << "es" << QStringList{}
                                    << QStringList{QStringLiteral("Cool down"), QStringLiteral("Preheat after"),
                                                   QStringLiteral("Clear info")};
    }
    static void labelSplits()
    {
        QFETCH(UiBuild, build);
        QFETCH(QString, language);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, halves);
        Fresh f(build, language);
        PaintWidget &s = f.fx->screen();
        open(s, &PaintWidget::showSettingProcessControlPanel);
        const QStringList drawn = textsOf(*f.fx);
        for (const QString &t : whole)
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
        for (const QString &t : halves) {
            QVERIFY2(drawn.contains(PaintWidget::tr(t.toUtf8().constData())), qPrintable(t));
            QVERIFY2(!drawn.contains(PaintWidget::tr((t == QLatin1String("Cool down")
                                                          ? "Cool down after loading or unloading filaments"
                                                      : t == QLatin1String("Preheat after")
                                                          ? "Preheat after print recovery"
                                                          : "Clear info after a print completed"))),
                     qPrintable(t));
        }
        // The Reset page: Japanese splits its second row in the portrait build only.
        s.showSettingProcessControlPanel = false;
        s.showSettingResetPanel = true;
        const bool resetSplit = build == UiBuild::Portrait ? language != QLatin1String("en") &&
                                                                 language != QLatin1String("cn")
                                                           : language == QLatin1String("es");
        QCOMPARE(textsOf(*f.fx).contains(PaintWidget::tr("Reset Privacy")), resetSplit);
    }

    static void bothBoardsOpen()
    {
        for (UiBuild build : {UiBuild::Portrait, UiBuild::Default}) {
            Fresh f(build);
            ScreenFixture &fx = *f.fx;
            PaintWidget &s = fx.screen();
            open(s, &PaintWidget::showSettingSecurityPanel);
            s.showSSHPasswordPanel = true;
            s.showScreenLockPassEditPanel = true;
            s.screenLockPasswordBoard.setVisible(false); // a hidden board still shows the rest
            s.listInfoBox.setText(QStringLiteral("note"), QString());
            s.listInfoBox.setVisible(true);
            RecordingDevice rec(fx.canvasSize());
            fx.record(rec);
            int sshCaption = -1, lockCaption = -1, note = -1;
            for (int i = 0; i < rec.order().size(); ++i) {
                const PaintItem &item = rec.order().at(i);
                if (item.kind != PaintItem::Text)
                    continue;
                const TextItem &t = rec.texts().at(item.index);
                if (t.text == s.textSSHPasswordName.getText() && t.pen == QColor(Qt::white) &&
                    t.rect.top() > (build == UiBuild::Portrait ? 100 : 220) &&
                    t.rect.top() < (build == UiBuild::Portrait ? 170 : 280))
                    sshCaption = i;
                if (t.text == s.textScreenLockPasswordName.getText())
                    lockCaption = i;
                if (t.text == QLatin1String("note"))
                    note = i;
            }
            QVERIFY(sshCaption >= 0 && lockCaption > sshCaption && note > lockCaption);
        }
    }
};
using Tests = PaintWidgetInspector::Area<SecurityTests>;

class TestSecurityPages : public QObject
{
    Q_OBJECT
private slots:
    void rootPasswordThroughChpasswd_data() { Tests::rootPasswordThroughChpasswd_data(); }
    void rootPasswordThroughChpasswd() { Tests::rootPasswordThroughChpasswd(); }
    void rootPasswordRefusals() { Tests::rootPasswordRefusals(); }
    void storedPasswordsNeverShown() { Tests::storedPasswordsNeverShown(); }
    void lockPasswordStoredOnce() { Tests::lockPasswordStoredOnce(); }
    void privacyReset_data() { Tests::privacyReset_data(); }
    void privacyReset() { Tests::privacyReset(); }
    void factoryReset() { Tests::factoryReset(); }
    void factoryResetMarkerNotWritable() { Tests::factoryResetMarkerNotWritable(); }
    void clearStatisticsWait() { Tests::clearStatisticsWait(); }
    void busyRefusals_data() { Tests::busyRefusals_data(); }
    void busyRefusals() { Tests::busyRefusals(); }
    void switchTable_data() { Tests::switchTable_data(); }
    void switchTable() { Tests::switchTable(); }
    void ueipIgnoresTouches() { Tests::ueipIgnoresTouches(); }
    void statisticsConfirm() { Tests::statisticsConfirm(); }
    void preheatEntry_data() { Tests::preheatEntry_data(); }
    void preheatEntry() { Tests::preheatEntry(); }
    void languageCodes_data() { Tests::languageCodes_data(); }
    void languageCodes() { Tests::languageCodes(); }
    void languageNoteSplits() { Tests::languageNoteSplits(); }
    void languagePaging() { Tests::languagePaging(); }
    void moreSettingsEntries() { Tests::moreSettingsEntries(); }
    void preheatShown() { Tests::preheatShown(); }
    void labelSplits_data() { Tests::labelSplits_data(); }
    void labelSplits() { Tests::labelSplits(); }
    void bothBoardsOpen() { Tests::bothBoardsOpen(); }
};

KWQ_SCREEN_TEST_MAIN(TestSecurityPages)
#include "tst_securitypages.moc"
