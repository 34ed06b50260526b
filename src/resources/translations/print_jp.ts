<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Local storage</source>
        <translation>ローカルストレージ</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SDカード</translation>
    </message>
    <message>
        <source>USB storage</source>
        <translation>USBメモリ</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>button_print</comment>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close print panel</comment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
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
        <source>Do you want to delete this model?</source>
        <translation>このモデルを削除しますか？</translation>
    </message>
    <message>
        <source>Do you want to delete this files or folders?</source>
        <translation>選択した項目を削除しますか？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前変更</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Name specified already exists</source>
        <translation>この名前は既に存在します</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>最大%1文字</translation>
    </message>
    <message>
        <source>Uploading Queue</source>
        <translation>アップロードキュー</translation>
    </message>
    <message>
        <source>Temp Task</source>
        <translation>中断タスク</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>アップロード</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>キュー</translation>
    </message>
    <message>
        <source>Temp</source>
        <comment>temptask</comment>
        <translation>中断</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>temptask</comment>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Dash</source>
        <comment>dashboard</comment>
        <translation>ダッシュ</translation>
    </message>
    <message>
        <source>board</source>
        <comment>dashboard</comment>
        <translation>ボード</translation>
    </message>
    <message>
        <source>Recover</source>
        <comment>temptask</comment>
        <translation>再開</translation>
    </message>
    <message>
        <source>Restart</source>
        <comment>temptask</comment>
        <translation>最初から</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>close summary panel</comment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Filter by Tag</source>
        <translation>タグで絞り込み</translation>
    </message>
    <message>
        <source>Edit Tag</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>サイズ：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Time Remaining:</source>
        <translation>残り時間：</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>進捗：%1%</translation>
    </message>
    <message>
        <source>Print Time: %1 / %2</source>
        <translation>印刷時間：%1 / %2</translation>
    </message>
    <message>
        <source>Print Time</source>
        <translation>印刷時間</translation>
    </message>
    <message>
        <source>Material Used</source>
        <translation>使用材料</translation>
    </message>
    <message>
        <source>File Printed</source>
        <translation>印刷ファイル数</translation>
    </message>
    <message>
        <source>Real Print Time: %1</source>
        <translation>実印刷時間：%1</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0 Flash Drive is recommended.</source>
        <translation>FAT32形式のUSB 2.0フラッシュドライブを推奨します。</translation>
    </message>
    <message>
        <source>FAT32-formatted USB 2.0</source>
        <translation>FAT32形式のUSB 2.0</translation>
    </message>
    <message>
        <source>Flash Drive is recommended.</source>
        <translation>フラッシュドライブを推奨します。</translation>
    </message>
    <message>
        <source>Files or folders is copying...</source>
        <translation>ファイルまたはフォルダをコピー中...</translation>
    </message>
    <message>
        <source>Files or folders is moving...</source>
        <translation>ファイルまたはフォルダを移動中...</translation>
    </message>
    <message>
        <source>Updating firmware...</source>
        <translation>ファームウェアを更新中...</translation>
    </message>
    <message>
        <source>File name: </source>
        <translation>ファイル名：</translation>
    </message>
    <message>
        <source>Date Modified: %1</source>
        <translation>更新日時：%1</translation>
    </message>
    <message>
        <source>Template: %1</source>
        <translation>テンプレート：%1</translation>
    </message>
    <message>
        <source>Layer height: %1 mm</source>
        <translation>積層ピッチ：%1 mm</translation>
    </message>
    <message>
        <source>Shell width: %1 mm</source>
        <translation>壁の厚さ：%1 mm</translation>
    </message>
    <message>
        <source>Shells: %1</source>
        <translation>壁の数：%1</translation>
    </message>
    <message>
        <source>Infill: %1 %</source>
        <translation>充填率：%1 %</translation>
    </message>
    <message>
        <source>Infill speed: %1 mm/s</source>
        <translation>充填速度：%1 mm/s</translation>
    </message>
    <message>
        <source>Estimated print time: </source>
        <translation>予想印刷時間：</translation>
    </message>
    <message>
        <source>Estimated filament used: %1 g</source>
        <translation>予想フィラメント量：%1 g</translation>
    </message>
    <message>
        <source>Estimated left filament used: %1 g</source>
        <translation>左フィラメント予想量：%1 g</translation>
    </message>
    <message>
        <source>Estimated right filament used: %1 g</source>
        <translation>右フィラメント予想量：%1 g</translation>
    </message>
    <message>
        <source>Another file is printing, please wait.</source>
        <translation>別のファイルを印刷中です。お待ちください。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>プリンターは使用中です。</translation>
    </message>
    <message>
        <source>Please update firmware when printer is idle.</source>
        <translation>プリンターが待機中にファームウェアを更新してください。</translation>
    </message>
    <message>
        <source>Print file does not exist!</source>
        <translation>印刷ファイルが存在しません！</translation>
    </message>
    <message>
        <source>File selected does not end with &quot;.gcode&quot;!</source>
        <translation>選択したファイルは&quot;.gcode&quot;で終わっていません！</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>File copying is failed!</source>
        <translation>ファイルのコピーに失敗しました！</translation>
    </message>
    <message>
        <source>File moving is failed!</source>
        <translation>ファイルの移動に失敗しました！</translation>
    </message>
    <message>
        <source>A folder cannot go into itself.</source>
        <translation>フォルダをそれ自体の中には入れられません。</translation>
    </message>
    <message>
        <source>File copying is completed!</source>
        <translation>ファイルのコピーが完了しました！</translation>
    </message>
    <message>
        <source>File moving is completed!</source>
        <translation>ファイルの移動が完了しました！</translation>
    </message>
    <message>
        <source>Folder name is empty</source>
        <translation>フォルダ名が空です</translation>
    </message>
    <message>
        <source>Folder name cannot start with &quot;.&quot;</source>
        <translation>フォルダ名は&quot;.&quot;で始められません</translation>
    </message>
    <message>
        <source>Name cannot contain &quot;/&quot;</source>
        <translation>名前に&quot;/&quot;は使えません</translation>
    </message>
    <message>
        <source>Folder specified already exists</source>
        <translation>このフォルダは既に存在します</translation>
    </message>
    <message>
        <source>Name specified is empty</source>
        <translation>名前が空です</translation>
    </message>
    <message>
        <source>Cannot rename this folder</source>
        <translation>このフォルダの名前を変更できません</translation>
    </message>
    <message>
        <source>Cannot rename this file</source>
        <translation>このファイルの名前を変更できません</translation>
    </message>
</context>
</TS>
