<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>PID settings update failed!</source>
        <translation>PID 设置更新失败！</translation>
    </message>
    <message>
        <source>Error: Invalid extruder</source>
        <translation>错误：无效的挤出机</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Firmware update successfully!</source>
        <translation>固件更新成功！</translation>
    </message>
    <message>
        <source>Update Failed: </source>
        <translation>更新失败：</translation>
    </message>
</context>
</TS>
