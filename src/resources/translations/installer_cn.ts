<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>KWQUI_installer</source>
        <translation>KWQUI_installer</translation>
    </message>
</context>
<context>
    <name>PaintWidget</name>
    <message>
        <source>Update to version: %1.%2.%3.%4</source>
        <translation>升级版本: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Current version: %1.%2.%3.%4</source>
        <translation>当前版本: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Kelvo3D Updater</source>
        <translation>Kelvo3D 更新</translation>
    </message>
    <message>
        <source>Software is updating...</source>
        <translation>软件正在更新中...</translation>
    </message>
    <message>
        <source>Update Successfully</source>
        <translation>更新成功</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>更新失败</translation>
    </message>
</context>
</TS>
