<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Printer is shutting down</source>
        <translation>プリンターをシャットダウンしています</translation>
    </message>
    <message>
        <source>State: Connected, You can view camera preview by Cutwright.</source>
        <translation>状態：接続済み。Cutwright でカメラのプレビューを表示できます。</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>状態：接続済み</translation>
    </message>
    <message>
        <source>You can view camera preview by Cutwright.</source>
        <translation>Cutwright でカメラのプレビューを表示できます。</translation>
    </message>
    <message>
        <source>You can view camera preview</source>
        <translation>カメラのプレビューを表示できます</translation>
    </message>
    <message>
        <source>by Cutwright.</source>
        <translation>（Cutwright で）。</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>簡体字中国語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ロシア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Size: %1 MB</source>
        <translation>サイズ：%1 MB</translation>
    </message>
    <message>
        <source>Dump file save failed.</source>
        <translation>ダンプファイルの保存に失敗しました。</translation>
    </message>
    <message>
        <source>Dump file save completed.</source>
        <translation>ダンプファイルを保存しました。</translation>
    </message>
    <message>
        <source>Please go to &apos;Temp Task&apos; to continue this task.</source>
        <translation>「一時タスク」からこのタスクを再開してください。</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Tune</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Encountered problem? Press here to enter safe mode.</source>
        <translation>問題が発生しましたか？ここを押してセーフモードに入ります。</translation>
    </message>
    <message>
        <source>Encountered problem?</source>
        <translation>問題が発生しましたか？</translation>
    </message>
    <message>
        <source>Press here to enter safe mode.</source>
        <translation>ここを押してセーフモードへ。</translation>
    </message>
    <message>
        <source>Task finished! Please take the models off the bed.</source>
        <translation>タスク完了！ベッドからモデルを取り外してください。</translation>
    </message>
    <message>
        <source>Task finished!</source>
        <translation>タスク完了！</translation>
    </message>
    <message>
        <source>Please take the models off the bed.</source>
        <translation>モデルを取り外してください。</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>フォルダー名</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>フォルダー名の変更</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>ファイル名の変更</translation>
    </message>
    <message>
        <source>L-Nozzle|R-Nozzle|Heatbed</source>
        <translation>左ノズル|右ノズル|ベッド</translation>
    </message>
    <message>
        <source>Nozzle|Heatbed</source>
        <translation>ノズル|ベッド</translation>
    </message>
    <message>
        <source>Move Axis  ·  Extrude</source>
        <translation>軸移動  ·  押し出し</translation>
    </message>
    <message>
        <source>%1d %2h %3m</source>
        <translation>%1日 %2時間 %3分</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1時間 %2分</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>%1 kg</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 MB/s</translation>
    </message>
</context>
</TS>
