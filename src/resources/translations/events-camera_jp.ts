<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>State: Take failed,</source>
        <translation>状態：撮影に失敗しました、</translation>
    </message>
    <message>
        <source>State: Take ok</source>
        <translation>状態：撮影しました</translation>
    </message>
    <message>
        <source>State: Take failed, camera server is not found</source>
        <translation>状態：撮影に失敗しました、カメラサーバーが見つかりません</translation>
    </message>
    <message>
        <source>camera server is not found</source>
        <translation>カメラサーバーが見つかりません</translation>
    </message>
    <message>
        <source>State: Take failed, photo fetch error</source>
        <translation>状態：撮影に失敗しました、写真の取得エラー</translation>
    </message>
    <message>
        <source>State: Take failed, photo not exist</source>
        <translation>状態：撮影に失敗しました、写真がありません</translation>
    </message>
    <message>
        <source>State: Take failed, photo invalid</source>
        <translation>状態：撮影に失敗しました、写真が無効です</translation>
    </message>
    <message>
        <source>State: Take failed, photo is not readable</source>
        <translation>状態：撮影に失敗しました、写真を読み込めません</translation>
    </message>
    <message>
        <source>State: Take failed, photo resolution mismatch</source>
        <translation>状態：撮影に失敗しました、写真の解像度が一致しません</translation>
    </message>
    <message>
        <source>photo resolution mismatch</source>
        <translation>写真の解像度が一致しません</translation>
    </message>
    <message>
        <source>State: Take failed, file resolution mismatch</source>
        <translation>状態：撮影に失敗しました、ファイルの解像度が一致しません</translation>
    </message>
    <message>
        <source>file resolution mismatch</source>
        <translation>ファイルの解像度が一致しません</translation>
    </message>
    <message>
        <source>State: Freezing, please press disconnect button and replug the camera.</source>
        <translation>状態：映像が停止しました。切断ボタンを押して、カメラを接続し直してください。</translation>
    </message>
    <message>
        <source>State: Freezing,</source>
        <translation>状態：映像が停止しました。</translation>
    </message>
    <message>
        <source>Please press disconnect button</source>
        <translation>切断ボタンを押して</translation>
    </message>
    <message>
        <source>and replug the camera.</source>
        <translation>カメラを接続し直してください。</translation>
    </message>
    <message>
        <source>Please press disconnect button and replug the camera.</source>
        <translation>切断ボタンを押して、カメラを接続し直してください。</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
</context>
</TS>
