<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Kelvo Touch: New version %1 is available!</source>
        <translation>Kelvo Touch：新版本 %1 可用！</translation>
    </message>
    <message>
        <source>Firmware: New version %1 is available!</source>
        <translation>固件：新版本 %1 可用！</translation>
    </message>
</context>
</TS>
