<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Cloud Account bind successfully</source>
        <translation>云账号绑定成功</translation>
    </message>
    <message>
        <source>Internal server error</source>
        <translation>服务器内部错误</translation>
    </message>
    <message>
        <source>Token is expired</source>
        <translation>令牌已过期</translation>
    </message>
    <message>
        <source>Signature error</source>
        <translation>签名错误</translation>
    </message>
    <message>
        <source>Invalid username or password</source>
        <translation>用户名或密码无效</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>Cloud Account bind failed</source>
        <translation>云账号绑定失败</translation>
    </message>
</context>
</TS>
