<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>本体</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>有線LAN</translation>
    </message>
    <message>
        <source>WLAN</source>
        <comment>tab2-list</comment>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>最大%1文字</translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation>このファームウェアを書き込みますか？</translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation>ご意見をお寄せください。</translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation>ご意見は %1 まで。</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>著作権</translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation>2024 Kelvo3D. All rights reserved.</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>日付と時刻</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>タイムゾーン</translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation>yyyy/MM/dd hh:mm</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation>注意：タイムゾーンは再起動後に有効です。</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation>注意：タイムゾーンは</translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation>再起動後に有効です。</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation>空き容量</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>その他の設定</translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation>プリンターを再起動しますか？</translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation>ノズル設定は</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>再起動後に有効です。</translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation>ノズル設定は再起動後に有効です。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>プリンターは使用中です。</translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation>待機中に日付と時刻を変更してください。</translation>
    </message>
    <message>
        <source>Time zone file does not exist.</source>
        <translation>タイムゾーンファイルがありません。</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>ノズル数</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>バッテリー</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Kelvo Touch リリースノート</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>無効なパスワード</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>パスワードが短すぎます</translation>
    </message>
    <message>
        <source>Username is too short</source>
        <translation>ユーザー名が短すぎます</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing,</source>
        <translation>イーサネット初期化中、</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing, please wait...</source>
        <translation>イーサネット初期化中、お待ちください...</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>状態：接続済み</translation>
    </message>
    <message>
        <source>State: Not Connected</source>
        <translation>状態：未接続</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP アドレス</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>サブネット</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>ルーター</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>DNS サーバー</translation>
    </message>
    <message>
        <source>IPV4 Configuration:</source>
        <translation>IPv4 設定：</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP アドレス：</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>サブネット：</translation>
    </message>
    <message>
        <source>Router:</source>
        <translation>ルーター：</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>DNS：</translation>
    </message>
    <message>
        <source>Connecting to Ethernet...</source>
        <translation>イーサネットに接続中...</translation>
    </message>
    <message>
        <source>Invalid IP Address!</source>
        <translation>IP アドレスが無効です！</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask!</source>
        <translation>サブネットが無効です！</translation>
    </message>
    <message>
        <source>Invalid Router!</source>
        <translation>ルーターが無効です！</translation>
    </message>
    <message>
        <source>Invalid IP Address</source>
        <translation>IP アドレスが無効です</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask</source>
        <translation>サブネットが無効です</translation>
    </message>
    <message>
        <source>Invalid Router</source>
        <translation>ルーターが無効です</translation>
    </message>
    <message>
        <source>Invalid DNS Address</source>
        <translation>DNS アドレスが無効です</translation>
    </message>
    <message>
        <source>WLAN module is initializing, please wait...</source>
        <translation>WLAN を初期化中です。お待ちください...</translation>
    </message>
    <message>
        <source>WLAN module is initializing,</source>
        <translation>WLAN モジュールを初期化しています。</translation>
    </message>
    <message>
        <source>Add Other Network</source>
        <translation>他のネットワークを追加</translation>
    </message>
    <message>
        <source>WLAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Choose A Network...</source>
        <translation>ネットワークを選択...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>ネットワーク名</translation>
    </message>
    <message>
        <source>Do you want to delete this network?</source>
        <translation>このネットワークを削除しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>WLAN に接続できませんでした</translation>
    </message>
    <message>
        <source>Network name is too short</source>
        <translation>ネットワーク名が短すぎます</translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation>ネットワークは既に存在します</translation>
    </message>
    <message>
        <source>Do you want to delete &quot;%1&quot;?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Power off WLAN...</source>
        <translation>WLAN をオフにしています...</translation>
    </message>
    <message>
        <source>Factory Test</source>
        <translation>工場テスト</translation>
    </message>
    <message>
        <source>%1 v</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Language setting will take effect after restart.</source>
        <translation>言語の設定は再起動後に有効になります。</translation>
    </message>
    <message>
        <source>Language setting will</source>
        <translation>言語の設定は</translation>
    </message>
</context>
</TS>
