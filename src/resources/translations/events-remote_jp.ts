<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Cloud Account bind successfully</source>
        <translation>クラウドアカウントの連携に成功しました</translation>
    </message>
    <message>
        <source>Internal server error</source>
        <translation>サーバー内部エラー</translation>
    </message>
    <message>
        <source>Token is expired</source>
        <translation>トークンの有効期限が切れています</translation>
    </message>
    <message>
        <source>Signature error</source>
        <translation>署名エラー</translation>
    </message>
    <message>
        <source>Invalid username or password</source>
        <translation>ユーザー名またはパスワードが無効です</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>ネットワークエラー</translation>
    </message>
    <message>
        <source>Cloud Account bind failed</source>
        <translation>クラウドアカウントの連携に失敗しました</translation>
    </message>
</context>
</TS>
