<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>WLAN Error</source>
        <translation>WLAN错误</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>无法加入 WLAN</translation>
    </message>
</context>
</TS>
