<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo3D Restore</source>
        <translation>Kelvo3D 系统还原</translation>
    </message>
    <message>
        <source>System is restoring factory settings...</source>
        <translation>系统正在还原出厂设置...</translation>
    </message>
    <message>
        <source>Restore Successfully</source>
        <translation>还原成功</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>还原失败</translation>
    </message>
</context>
</TS>
