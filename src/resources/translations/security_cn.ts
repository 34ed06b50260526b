<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Do you want to disable statistics collection?</source>
        <translation>是否停止收集统计？</translation>
    </message>
    <message>
        <source>Do you want to enable statistics collection?</source>
        <translation>是否开始收集统计？</translation>
    </message>
    <message>
        <source>The new print statistics will</source>
        <translation>新的打印统计将</translation>
    </message>
    <message>
        <source>NOT appear in the Dashboard</source>
        <translation>不会出现在仪表板中</translation>
    </message>
    <message>
        <source>appear in the Dashboard</source>
        <translation>会出现在仪表板中</translation>
    </message>
    <message>
        <source>The new print statistics will NOT appear in the Dashboard</source>
        <translation>新的打印统计将不会出现在仪表板中</translation>
    </message>
    <message>
        <source>The new print statistics will appear in the Dashboard</source>
        <translation>新的打印统计将出现在仪表板中</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SSH Password</source>
        <translation>SSH 密码</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>密码太短</translation>
    </message>
    <message>
        <source>Do you want to clear print statistics?</source>
        <translation>是否清除打印统计？</translation>
    </message>
    <message>
        <source>The print history and statistics</source>
        <translation>打印历史和统计</translation>
    </message>
    <message>
        <source>in the Dashboard will be erased.</source>
        <translation>将被清除。</translation>
    </message>
    <message>
        <source>The print history and statistics in the Dashboard will be erased.</source>
        <translation>仪表板中的打印历史和统计将被清除。</translation>
    </message>
    <message>
        <source>Do you want to reset</source>
        <translation>是否重置</translation>
    </message>
    <message>
        <source>privacy and security settings?</source>
        <translation>隐私与安全设置？</translation>
    </message>
    <message>
        <source>Do you want to reset privacy and security settings?</source>
        <translation>是否重置隐私与安全设置？</translation>
    </message>
    <message>
        <source>Do you want to restore factory settings?</source>
        <translation>是否恢复出厂设置？</translation>
    </message>
    <message>
        <source>Remove all of your settings,</source>
        <translation>删除您的全部设置、</translation>
    </message>
    <message>
        <source>print files and statistics.</source>
        <translation>打印文件和统计。</translation>
    </message>
    <message>
        <source>Remove all of your settings, print files and statistics.</source>
        <translation>删除您的全部设置、打印文件和统计。</translation>
    </message>
    <message>
        <source>Restart your printer to restore factory settings?</source>
        <translation>重启打印机以恢复出厂设置？</translation>
    </message>
    <message>
        <source>Printer will restore factory settings</source>
        <translation>重启后打印机将</translation>
    </message>
    <message>
        <source>after restarting.</source>
        <translation>恢复出厂设置。</translation>
    </message>
    <message>
        <source>Printer will restore factory settings after restarting.</source>
        <translation>重启后打印机将恢复出厂设置。</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已关闭</translation>
    </message>
    <message>
        <source>Privacy and Security</source>
        <translation>隐私与安全</translation>
    </message>
    <message>
        <source>Enable Screen Lock</source>
        <translation>启用锁屏</translation>
    </message>
    <message>
        <source>Collect Print Statistics</source>
        <translation>收集打印统计</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Use FastStop</source>
        <translation>使用快速停止</translation>
    </message>
    <message>
        <source>Use Monitor</source>
        <translation>使用监视器</translation>
    </message>
    <message>
        <source>Preheat after</source>
        <translation>恢复打印后</translation>
    </message>
    <message>
        <source>print recovery</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>Preheat after print recovery</source>
        <translation>恢复打印后预热</translation>
    </message>
    <message>
        <source>Clear info</source>
        <translation>清除信息</translation>
    </message>
    <message>
        <source>after a print completed</source>
        <translation>打印完成后</translation>
    </message>
    <message>
        <source>Clear info after a print completed</source>
        <translation>打印完成后清除信息</translation>
    </message>
    <message>
        <source>Cool down</source>
        <translation>冷却</translation>
    </message>
    <message>
        <source>after loading or unloading filaments</source>
        <translation>装卸耗材后</translation>
    </message>
    <message>
        <source>Cool down after loading or unloading filaments</source>
        <translation>装卸耗材后冷却</translation>
    </message>
    <message>
        <source>Preheat Temperature</source>
        <translation>预热温度</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Clear Print Statistics</source>
        <translation>清除打印统计</translation>
    </message>
    <message>
        <source>Reset Privacy</source>
        <translation>重置隐私</translation>
    </message>
    <message>
        <source>and Security Settings</source>
        <translation>与安全设置</translation>
    </message>
    <message>
        <source>Reset Privacy and Security Settings</source>
        <translation>重置隐私与安全设置</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>更多设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>Serial Port Log</source>
        <translation>串口日志</translation>
    </message>
    <message>
        <source>SSH password could not be changed.</source>
        <translation>SSH 密码未能更改。</translation>
    </message>
    <message>
        <source>SSH password</source>
        <translation>SSH 密码</translation>
    </message>
    <message>
        <source>could not be changed.</source>
        <translation>未能更改。</translation>
    </message>
    <message>
        <source>Password is too short!</source>
        <translation>密码太短！</translation>
    </message>
    <message>
        <source>Lock screen after %1 minutes of inactivity.</source>
        <translation>无操作%1分钟后锁屏。</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>重启后生效。</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will take effect after restart.</source>
        <translation>“FastStop”设置将在重启后生效。</translation>
    </message>
    <message>
        <source>&quot;FastStop&quot; setting will</source>
        <translation>“FastStop”设置将在</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will take effect after restart.</source>
        <translation>“Monitor”设置将在重启后生效。</translation>
    </message>
    <message>
        <source>&quot;Monitor&quot; setting will</source>
        <translation>“Monitor”设置将在</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will take effect after restart.</source>
        <translation>“UEIP”设置将在重启后生效。</translation>
    </message>
    <message>
        <source>&quot;UEIP&quot; setting will</source>
        <translation>“UEIP”设置将在</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset,</source>
        <translation>隐私与安全设置已重置，</translation>
    </message>
    <message>
        <source>but the SSH password could not be locked.</source>
        <translation>但 SSH 密码未能锁定。</translation>
    </message>
    <message>
        <source>Privacy and security settings have been reset.</source>
        <translation>隐私与安全设置已重置。</translation>
    </message>
    <message>
        <source>Privacy and security settings</source>
        <translation>隐私与安全设置</translation>
    </message>
    <message>
        <source>have been reset.</source>
        <translation>已重置。</translation>
    </message>
    <message>
        <source>Printer cannot restore factory settings.</source>
        <translation>打印机无法恢复出厂设置。</translation>
    </message>
    <message>
        <source>Clearing print statistics...</source>
        <translation>正在清除打印统计…</translation>
    </message>
    <message>
        <source>Print statistics were not cleared in time.</source>
        <translation>打印统计未能及时清除。</translation>
    </message>
    <message>
        <source>Print statistics were not</source>
        <translation>打印统计未能</translation>
    </message>
    <message>
        <source>cleared in time.</source>
        <translation>及时清除。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>打印机忙。</translation>
    </message>
    <message>
        <source>Please clear print statistics when printer is idle.</source>
        <translation>请在打印机空闲时清除打印统计。</translation>
    </message>
    <message>
        <source>Please restore factory settings when printer is idle.</source>
        <translation>请在打印机空闲时恢复出厂设置。</translation>
    </message>
    <message>
        <source>Preheat function will be disabled</source>
        <translation>预热功能将被关闭</translation>
    </message>
    <message>
        <source>if the target temperature is lower than %1</source>
        <translation>如果目标温度低于 %1</translation>
    </message>
</context>
</TS>
