<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial port not found!</source>
        <translation>未找到串口！</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>打印机忙。</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>打印文件不存在！</translation>
    </message>
    <message>
        <source>Print file is not readable!</source>
        <translation>打印文件无法读取！</translation>
    </message>
    <message>
        <source>Invalid print file!</source>
        <translation>打印文件无效！</translation>
    </message>
    <message>
        <source>File is empty!</source>
        <translation>文件为空！</translation>
    </message>
    <message>
        <source>Serial port is not open!</source>
        <translation>串口未打开！</translation>
    </message>
    <message>
        <source>File invalid!</source>
        <translation>文件无效！</translation>
    </message>
    <message>
        <source>File reset error!</source>
        <translation>文件重置错误！</translation>
    </message>
    <message>
        <source>File invalid during printing restart!</source>
        <translation>重新打印时文件无效！</translation>
    </message>
    <message>
        <source>File reset error during printing restart!</source>
        <translation>重新打印时文件重置错误！</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>网络错误：%1</translation>
    </message>
    <message>
        <source>File error: %1</source>
        <translation>文件错误：%1</translation>
    </message>
    <message>
        <source>KWQUI</source>
        <translation>KWQUI</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Board disconnected</source>
        <translation>主控板已断开</translation>
    </message>
    <message>
        <source>Board port not found</source>
        <translation>未找到端口</translation>
    </message>
    <message>
        <source>Cannot open port</source>
        <translation>无法打开端口</translation>
    </message>
    <message>
        <source>Board does not answer</source>
        <translation>主控板无响应</translation>
    </message>
    <message>
        <source>No acknowledgement</source>
        <translation>无确认应答</translation>
    </message>
    <message>
        <source>Board restarted</source>
        <translation>主控板已重启</translation>
    </message>
    <message>
        <source>Serial error: %1.</source>
        <translation>串口错误：%1。</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>主板错误！</translation>
    </message>
    <message>
        <source>Board error: %1</source>
        <translation>主板错误：%1</translation>
    </message>
    <message>
        <source>File trouble within resending!</source>
        <translation>重发时文件出错！</translation>
    </message>
    <message>
        <source>File trouble!</source>
        <translation>文件出错！</translation>
    </message>
    <message>
        <source>Printer is shutting down</source>
        <translation>打印机正在关机</translation>
    </message>
</context>
</TS>
