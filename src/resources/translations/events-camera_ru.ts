<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>State: Take failed,</source>
        <translation>Состояние: снимок не сделан,</translation>
    </message>
    <message>
        <source>State: Take ok</source>
        <translation>Состояние: снимок сделан</translation>
    </message>
    <message>
        <source>State: Take failed, camera server is not found</source>
        <translation>Состояние: снимок не сделан, сервер камеры не найден</translation>
    </message>
    <message>
        <source>camera server is not found</source>
        <translation>сервер камеры не найден</translation>
    </message>
    <message>
        <source>State: Take failed, photo fetch error</source>
        <translation>Состояние: снимок не сделан, ошибка получения фото</translation>
    </message>
    <message>
        <source>State: Take failed, photo not exist</source>
        <translation>Состояние: снимок не сделан, фото отсутствует</translation>
    </message>
    <message>
        <source>State: Take failed, photo invalid</source>
        <translation>Состояние: снимок не сделан, фото повреждено</translation>
    </message>
    <message>
        <source>State: Take failed, photo is not readable</source>
        <translation>Состояние: снимок не сделан, фото не читается</translation>
    </message>
    <message>
        <source>State: Take failed, photo resolution mismatch</source>
        <translation>Состояние: снимок не сделан, неверное разрешение фото</translation>
    </message>
    <message>
        <source>photo resolution mismatch</source>
        <translation>неверное разрешение фото</translation>
    </message>
    <message>
        <source>State: Take failed, file resolution mismatch</source>
        <translation>Состояние: снимок не сделан, неверное разрешение файла</translation>
    </message>
    <message>
        <source>file resolution mismatch</source>
        <translation>неверное разрешение файла</translation>
    </message>
    <message>
        <source>State: Freezing, please press disconnect button and replug the camera.</source>
        <translation>Состояние: изображение зависло, нажмите кнопку отключения и переподключите камеру.</translation>
    </message>
    <message>
        <source>State: Freezing,</source>
        <translation>Состояние: изображение зависло,</translation>
    </message>
    <message>
        <source>Please press disconnect button</source>
        <translation>Нажмите кнопку отключения</translation>
    </message>
    <message>
        <source>and replug the camera.</source>
        <translation>и переподключите камеру.</translation>
    </message>
    <message>
        <source>Please press disconnect button and replug the camera.</source>
        <translation>Нажмите кнопку отключения и переподключите камеру.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
</context>
</TS>
