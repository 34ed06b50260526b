<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>current task</source>
        <comment>lossbtn</comment>
        <translation>当前任务</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>lossbtn</comment>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Recover current task</source>
        <translation>恢复当前任务</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>lossbtn</comment>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>Restart current task</source>
        <translation>重新开始当前任务</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>lossbtn</comment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel current task</source>
        <translation>取消当前任务</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please check hardware and retry.</source>
        <translation>请检查硬件后重试。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>主板错误！</translation>
    </message>
    <message>
        <source>Please check hardware and restart.</source>
        <translation>请检查硬件后重启。</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation>创建密码</translation>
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
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Color Test</source>
        <translation>颜色测试</translation>
    </message>
    <message>
        <source>Touch Test</source>
        <translation>触摸测试</translation>
    </message>
    <message>
        <source>WiFi Test</source>
        <translation>WiFi测试</translation>
    </message>
    <message>
        <source>Ethernet Test</source>
        <translation>以太网测试</translation>
    </message>
    <message>
        <source>USB Test</source>
        <translation>USB测试</translation>
    </message>
    <message>
        <source>SD Card Test</source>
        <translation>SD卡测试</translation>
    </message>
    <message>
        <source>Please do not operate until screen is black</source>
        <translation>屏幕变黑前请勿操作</translation>
    </message>
    <message>
        <source>Current File: %1</source>
        <translation>当前文件：%1</translation>
    </message>
    <message>
        <source>Print Progress: %1 %</source>
        <translation>打印进度：%1 %</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>打印时间：%1 / %2</translation>
    </message>
    <message>
        <source>Print Height: %1 %</source>
        <translation>打印高度：%1 %</translation>
    </message>
    <message>
        <source>We encountered a power loss during last build!</source>
        <translation>上次打印时发生断电！</translation>
    </message>
    <message>
        <source>We encountered a serial error during last build!</source>
        <translation>上次打印时发生串口错误！</translation>
    </message>
    <message>
        <source>We encountered a file error during last build!</source>
        <translation>上次打印时发生文件错误！</translation>
    </message>
    <message>
        <source>You can choose one operation from below.</source>
        <translation>请选择以下操作之一。</translation>
    </message>
    <message>
        <source>during last build!</source>
        <translation>上次打印时！</translation>
    </message>
    <message>
        <source>We encountered a power loss</source>
        <translation>发生断电</translation>
    </message>
    <message>
        <source>We encountered a serial error</source>
        <translation>发生串口错误</translation>
    </message>
    <message>
        <source>We encountered a file error</source>
        <translation>发生文件错误</translation>
    </message>
    <message>
        <source>You can choose one operation</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>from below.</source>
        <translation>以下操作之一。</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Connecting to serial port...</source>
        <translation>正在连接串口…</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Kelvo Touch 更新说明</translation>
    </message>
    <message>
        <source>Firmware Release Notes</source>
        <translation>固件更新说明</translation>
    </message>
    <message>
        <source>New Message</source>
        <translation>新消息</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>正在准备打印…</translation>
    </message>
    <message>
        <source>Loading print file...</source>
        <translation>正在加载打印文件…</translation>
    </message>
    <message>
        <source>Touch anywhere to unlock</source>
        <translation>触摸任意位置解锁</translation>
    </message>
    <message>
        <source>L-Nozzle temp.</source>
        <translation>左喷头温度</translation>
    </message>
    <message>
        <source>Nozzle temp.</source>
        <translation>喷头温度</translation>
    </message>
    <message>
        <source>R-Nozzle temp.</source>
        <translation>右喷头温度</translation>
    </message>
    <message>
        <source>Heatbed temp.</source>
        <translation>热床温度</translation>
    </message>
    <message>
        <source>L-Nozzle Temp.</source>
        <translation>左喷头</translation>
    </message>
    <message>
        <source>R-Nozzle Temp.</source>
        <translation>右喷头</translation>
    </message>
    <message>
        <source>Nozzle Temp.</source>
        <translation>喷头</translation>
    </message>
    <message>
        <source>Heatbed Temp.</source>
        <translation>热床</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Time Est.</source>
        <translation>剩余时间</translation>
    </message>
    <message>
        <source>Export log files to external storage</source>
        <translation>导出日志到外部存储</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>U盘</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD卡</translation>
    </message>
    <message>
        <source>Invalid Password!</source>
        <translation>密码错误！</translation>
    </message>
    <message>
        <source>Printer is about to restart</source>
        <translation>打印机即将重启</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>SD Card is not detected!</source>
        <translation>未检测到SD卡！</translation>
    </message>
    <message>
        <source>This target directory could not be written!</source>
        <translation>无法写入目标目录！</translation>
    </message>
    <message>
        <source>This log file could not be saved!</source>
        <translation>无法保存日志文件！</translation>
    </message>
    <message>
        <source>The log file could not be buffered!</source>
        <translation>日志文件无法回读！</translation>
    </message>
    <message>
        <source>The log file was saved successfully!</source>
        <translation>日志文件保存成功！</translation>
    </message>
</context>
</TS>
