<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Cloud Account bind successfully</source>
        <translation>Облачная учётная запись привязана</translation>
    </message>
    <message>
        <source>Internal server error</source>
        <translation>Внутренняя ошибка сервера</translation>
    </message>
    <message>
        <source>Token is expired</source>
        <translation>Срок действия токена истёк</translation>
    </message>
    <message>
        <source>Signature error</source>
        <translation>Ошибка подписи</translation>
    </message>
    <message>
        <source>Invalid username or password</source>
        <translation>Неверное имя пользователя или пароль</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Ошибка сети</translation>
    </message>
    <message>
        <source>Cloud Account bind failed</source>
        <translation>Облачная учётная запись не привязана</translation>
    </message>
</context>
</TS>
