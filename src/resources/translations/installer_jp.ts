<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
        <translation>バージョンへの更新: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Current version: %1.%2.%3.%4</source>
        <translation>現行版: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Kelvo3D Updater</source>
        <translation>Kelvo3D 更新</translation>
    </message>
    <message>
        <source>Software is updating...</source>
        <translation>ソフトウェアをアップデートしています...</translation>
    </message>
    <message>
        <source>Update Successfully</source>
        <translation>ソフトウェアのアップデートに成功しました</translation>
    </message>
    <message>
        <source>Update Failed</source>
        <translation>アップデートに失敗しました</translation>
    </message>
</context>
</TS>
