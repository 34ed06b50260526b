<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>State: Take failed,</source>
        <translation>状态：拍摄失败，</translation>
    </message>
    <message>
        <source>State: Take ok</source>
        <translation>状态：拍摄成功</translation>
    </message>
    <message>
        <source>State: Take failed, camera server is not found</source>
        <translation>状态：拍摄失败，未找到摄像头服务</translation>
    </message>
    <message>
        <source>camera server is not found</source>
        <translation>未找到摄像头服务</translation>
    </message>
    <message>
        <source>State: Take failed, photo fetch error</source>
        <translation>状态：拍摄失败，照片获取错误</translation>
    </message>
    <message>
        <source>State: Take failed, photo not exist</source>
        <translation>状态：拍摄失败，照片不存在</translation>
    </message>
    <message>
        <source>State: Take failed, photo invalid</source>
        <translation>状态：拍摄失败，照片无效</translation>
    </message>
    <message>
        <source>State: Take failed, photo is not readable</source>
        <translation>状态：拍摄失败，照片无法读取</translation>
    </message>
    <message>
        <source>State: Take failed, photo resolution mismatch</source>
        <translation>状态：拍摄失败，照片分辨率不符</translation>
    </message>
    <message>
        <source>photo resolution mismatch</source>
        <translation>照片分辨率不符</translation>
    </message>
    <message>
        <source>State: Take failed, file resolution mismatch</source>
        <translation>状态：拍摄失败，文件分辨率不符</translation>
    </message>
    <message>
        <source>file resolution mismatch</source>
        <translation>文件分辨率不符</translation>
    </message>
    <message>
        <source>State: Freezing, please press disconnect button and replug the camera.</source>
        <translation>状态：画面冻结，请按断开按钮并重新插入摄像头。</translation>
    </message>
    <message>
        <source>State: Freezing,</source>
        <translation>状态：画面冻结，</translation>
    </message>
    <message>
        <source>Please press disconnect button</source>
        <translation>请按断开按钮</translation>
    </message>
    <message>
        <source>and replug the camera.</source>
        <translation>并重新插入摄像头。</translation>
    </message>
    <message>
        <source>Please press disconnect button and replug the camera.</source>
        <translation>请按断开按钮并重新插入摄像头。</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
</context>
</TS>
