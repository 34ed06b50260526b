<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial port not found!</source>
        <translation>Последовательный порт не найден!</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>Принтер занят.</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>Файл печати не существует!</translation>
    </message>
    <message>
        <source>Print file is not readable!</source>
        <translation>Файл печати не читается!</translation>
    </message>
    <message>
        <source>Invalid print file!</source>
        <translation>Недопустимый файл печати!</translation>
    </message>
    <message>
        <source>File is empty!</source>
        <translation>Файл пуст!</translation>
    </message>
    <message>
        <source>Serial port is not open!</source>
        <translation>Последовательный порт не открыт!</translation>
    </message>
    <message>
        <source>File invalid!</source>
        <translation>Файл недопустим!</translation>
    </message>
    <message>
        <source>File reset error!</source>
        <translation>Ошибка сброса файла!</translation>
    </message>
    <message>
        <source>File invalid during printing restart!</source>
        <translation>Файл недопустим при перезапуске печати!</translation>
    </message>
    <message>
        <source>File reset error during printing restart!</source>
        <translation>Ошибка сброса файла при перезапуске печати!</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Ошибка сети: %1</translation>
    </message>
    <message>
        <source>File error: %1</source>
        <translation>Ошибка файла: %1</translation>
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
        <translation>Плата отключена</translation>
    </message>
    <message>
        <source>Board port not found</source>
        <translation>Порт платы не найден</translation>
    </message>
    <message>
        <source>Cannot open port</source>
        <translation>Порт не открывается</translation>
    </message>
    <message>
        <source>Board does not answer</source>
        <translation>Плата не отвечает</translation>
    </message>
    <message>
        <source>No acknowledgement</source>
        <translation>Нет подтверждения</translation>
    </message>
    <message>
        <source>Board restarted</source>
        <translation>Плата перезапущена</translation>
    </message>
    <message>
        <source>Serial error: %1.</source>
        <translation>Ошибка связи: %1.</translation>
    </message>
    <message>
        <source>Board error!</source>
        <translation>Ошибка платы!</translation>
    </message>
    <message>
        <source>Board error: %1</source>
        <translation>Ошибка платы: %1</translation>
    </message>
    <message>
        <source>File trouble within resending!</source>
        <translation>Сбой файла при повторной отправке!</translation>
    </message>
    <message>
        <source>File trouble!</source>
        <translation>Сбой файла!</translation>
    </message>
    <message>
        <source>Printer is shutting down</source>
        <translation>Принтер выключается</translation>
    </message>
</context>
</TS>
