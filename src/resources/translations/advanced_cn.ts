<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Primary Nozzle</source>
        <translation>主喷嘴</translation>
    </message>
    <message>
        <source>Left Nozzle</source>
        <translation>左喷嘴</translation>
    </message>
    <message>
        <source>Right Nozzle</source>
        <translation>右喷嘴</translation>
    </message>
    <message>
        <source>Tuning Nozzle</source>
        <translation>调节喷嘴</translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation>机器 ID</translation>
    </message>
    <message>
        <source>WLAN MAC Address</source>
        <translation>WLAN MAC 地址</translation>
    </message>
    <message>
        <source>Ethernet MAC Address</source>
        <translation>以太网 MAC 地址</translation>
    </message>
    <message>
        <source>Steps Per Unit</source>
        <translation>每单位步数</translation>
    </message>
    <message>
        <source>PID Settings</source>
        <translation>PID 设置</translation>
    </message>
    <message>
        <source>Firmware Settings</source>
        <translation>固件设置</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>X Steps Per Unit</source>
        <translation>X 每单位步数</translation>
    </message>
    <message>
        <source>Y Steps Per Unit</source>
        <translation>Y 每单位步数</translation>
    </message>
    <message>
        <source>Z Steps Per Unit</source>
        <translation>Z 每单位步数</translation>
    </message>
    <message>
        <source>E Steps Per Unit</source>
        <translation>E 每单位步数</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings</source>
        <translation>注意：请在打印机空闲时</translation>
    </message>
    <message>
        <source>when printer is idle.</source>
        <translation>更改每单位步数设置。</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings when printer is idle.</source>
        <translation>注意：请在打印机空闲时更改每单位步数设置。</translation>
    </message>
    <message>
        <source>Auto Tuning</source>
        <translation>自动调节</translation>
    </message>
    <message>
        <source>Manual Tuning</source>
        <translation>手动调节</translation>
    </message>
    <message>
        <source>Note: Please change PID settings</source>
        <translation>注意：请在打印机空闲时</translation>
    </message>
    <message>
        <source>Note: Please change PID settings when printer is idle.</source>
        <translation>注意：请在打印机空闲时更改 PID 设置。</translation>
    </message>
    <message>
        <source>P (Proportional value)</source>
        <translation>P（比例值）</translation>
    </message>
    <message>
        <source>I (Integral value)</source>
        <translation>I（积分值）</translation>
    </message>
    <message>
        <source>D (Derivative value)</source>
        <translation>D（微分值）</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>喷嘴数量</translation>
    </message>
    <message>
        <source>Max Jerk - X/Y</source>
        <translation>最大急动度 - X/Y</translation>
    </message>
    <message>
        <source>Max Jerk - Z</source>
        <translation>最大急动度 - Z</translation>
    </message>
    <message>
        <source>Max Jerk - E</source>
        <translation>最大急动度 - E</translation>
    </message>
    <message>
        <source>Max Acceleration - X</source>
        <translation>最大加速度 - X</translation>
    </message>
    <message>
        <source>Max Acceleration - Y</source>
        <translation>最大加速度 - Y</translation>
    </message>
    <message>
        <source>Max Acceleration - Z</source>
        <translation>最大加速度 - Z</translation>
    </message>
    <message>
        <source>Max Acceleration - E</source>
        <translation>最大加速度 - E</translation>
    </message>
    <message>
        <source>PID Autotune</source>
        <translation>PID 自动调节</translation>
    </message>
    <message>
        <source>PID Autotune is running at cycle %1</source>
        <translation>PID 自动调节正在进行第 %1 个周期</translation>
    </message>
    <message>
        <source>Value at cycle %1:</source>
        <translation>第 %1 个周期的值：</translation>
    </message>
    <message>
        <source>PID Autotune is performed successfully!</source>
        <translation>PID 自动调节成功完成！</translation>
    </message>
    <message>
        <source>Do you want to apply the new PID values:</source>
        <translation>是否应用新的 PID 值：</translation>
    </message>
    <message>
        <source>PID Autotune is performed failed!</source>
        <translation>PID 自动调节失败！</translation>
    </message>
    <message>
        <source>Last PID values at cycle %1: %2  %3  %4</source>
        <translation>第 %1 个周期的最后 PID 值：%2  %3  %4</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>Tuning Temperature</source>
        <translation>调节温度</translation>
    </message>
    <message>
        <source>Cycles of Tuning</source>
        <translation>调节周期数</translation>
    </message>
    <message>
        <source>PID Autotune Setup</source>
        <translation>PID 自动调节设置</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when</source>
        <translation>请在打印机空闲时</translation>
    </message>
    <message>
        <source>printer is idle.</source>
        <translation>再更改设置。</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when printer is idle.</source>
        <translation>请在打印机空闲时更改每单位步数设置。</translation>
    </message>
    <message>
        <source>Please change PID settings when</source>
        <translation>请在打印机空闲时</translation>
    </message>
    <message>
        <source>Please change PID settings when printer is idle.</source>
        <translation>请在打印机空闲时更改 PID 设置。</translation>
    </message>
    <message>
        <source>Steps Per Unit settings update failed!</source>
        <translation>每单位步数设置更新失败！</translation>
    </message>
    <message>
        <source>The printer did not answer.</source>
        <translation>打印机没有响应。</translation>
    </message>
    <message>
        <source>PID settings update failed!</source>
        <translation>PID 设置更新失败！</translation>
    </message>
    <message>
        <source>PID Autotune could not be started.</source>
        <translation>无法启动 PID 自动调节。</translation>
    </message>
    <message>
        <source>Updating %1 Steps Per Unit settings...</source>
        <translation>正在更新 %1 每单位步数设置...</translation>
    </message>
    <message>
        <source>Updating PID settings...</source>
        <translation>正在更新 PID 设置...</translation>
    </message>
    <message>
        <source>Preparing to start PID Autotune...</source>
        <translation>正在准备启动 PID 自动调节...</translation>
    </message>
</context>
</TS>
