<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PaintWidget</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Primary Nozzle</source>
        <translation>メインノズル</translation>
    </message>
    <message>
        <source>Left Nozzle</source>
        <translation>左ノズル</translation>
    </message>
    <message>
        <source>Right Nozzle</source>
        <translation>右ノズル</translation>
    </message>
    <message>
        <source>Tuning Nozzle</source>
        <translation>調整ノズル</translation>
    </message>
    <message>
        <source>Machine ID</source>
        <translation>マシン ID</translation>
    </message>
    <message>
        <source>WLAN MAC Address</source>
        <translation>WLAN MAC アドレス</translation>
    </message>
    <message>
        <source>Ethernet MAC Address</source>
        <translation>イーサネット MAC アドレス</translation>
    </message>
    <message>
        <source>Steps Per Unit</source>
        <translation>単位あたりステップ</translation>
    </message>
    <message>
        <source>PID Settings</source>
        <translation>PID 設定</translation>
    </message>
    <message>
        <source>Firmware Settings</source>
        <translation>ファームウェア設定</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>ハードウェア</translation>
    </message>
    <message>
        <source>X Steps Per Unit</source>
        <translation>X 単位あたりステップ</translation>
    </message>
    <message>
        <source>Y Steps Per Unit</source>
        <translation>Y 単位あたりステップ</translation>
    </message>
    <message>
        <source>Z Steps Per Unit</source>
        <translation>Z 単位あたりステップ</translation>
    </message>
    <message>
        <source>E Steps Per Unit</source>
        <translation>E 単位あたりステップ</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings</source>
        <translation>注意：単位あたりステップの設定は</translation>
    </message>
    <message>
        <source>when printer is idle.</source>
        <translation>プリンターの待機中に変更してください。</translation>
    </message>
    <message>
        <source>Note: Please change Steps Per Unit settings when printer is idle.</source>
        <translation>注意：ステップ設定は待機中に変更してください。</translation>
    </message>
    <message>
        <source>Auto Tuning</source>
        <translation>自動調整</translation>
    </message>
    <message>
        <source>Manual Tuning</source>
        <translation>手動調整</translation>
    </message>
    <message>
        <source>Note: Please change PID settings</source>
        <translation>注意：PID 設定は</translation>
    </message>
    <message>
        <source>Note: Please change PID settings when printer is idle.</source>
        <translation>注意：PID 設定はプリンターの待機中に変更してください。</translation>
    </message>
    <message>
        <source>P (Proportional value)</source>
        <translation>P（比例値）</translation>
    </message>
    <message>
        <source>I (Integral value)</source>
        <translation>I（積分値）</translation>
    </message>
    <message>
        <source>D (Derivative value)</source>
        <translation>D（微分値）</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>ノズル数</translation>
    </message>
    <message>
        <source>Max Jerk - X/Y</source>
        <translation>最大ジャーク - X/Y</translation>
    </message>
    <message>
        <source>Max Jerk - Z</source>
        <translation>最大ジャーク - Z</translation>
    </message>
    <message>
        <source>Max Jerk - E</source>
        <translation>最大ジャーク - E</translation>
    </message>
    <message>
        <source>Max Acceleration - X</source>
        <translation>最大加速度 - X</translation>
    </message>
    <message>
        <source>Max Acceleration - Y</source>
        <translation>最大加速度 - Y</translation>
    </message>
    <message>
        <source>Max Acceleration - Z</source>
        <translation>最大加速度 - Z</translation>
    </message>
    <message>
        <source>Max Acceleration - E</source>
        <translation>最大加速度 - E</translation>
    </message>
    <message>
        <source>PID Autotune</source>
        <translation>PID 自動調整</translation>
    </message>
    <message>
        <source>PID Autotune is running at cycle %1</source>
        <translation>PID 自動調整中：サイクル %1</translation>
    </message>
    <message>
        <source>Value at cycle %1:</source>
        <translation>サイクル %1 の値：</translation>
    </message>
    <message>
        <source>PID Autotune is performed successfully!</source>
        <translation>PID 自動調整が完了しました！</translation>
    </message>
    <message>
        <source>Do you want to apply the new PID values:</source>
        <translation>新しい PID 値を適用しますか：</translation>
    </message>
    <message>
        <source>PID Autotune is performed failed!</source>
        <translation>PID 自動調整に失敗しました！</translation>
    </message>
    <message>
        <source>Last PID values at cycle %1: %2  %3  %4</source>
        <translation>サイクル %1 の最後の PID 値：%2  %3  %4</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>理由：</translation>
    </message>
    <message>
        <source>Tuning Temperature</source>
        <translation>調整温度</translation>
    </message>
    <message>
        <source>Cycles of Tuning</source>
        <translation>調整サイクル数</translation>
    </message>
    <message>
        <source>PID Autotune Setup</source>
        <translation>PID 自動調整の設定</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when</source>
        <translation>単位あたりステップの設定は</translation>
    </message>
    <message>
        <source>printer is idle.</source>
        <translation>プリンターの待機中に変更してください。</translation>
    </message>
    <message>
        <source>Please change Steps Per Unit settings when printer is idle.</source>
        <translation>単位あたりステップの設定はプリンターの待機中に変更してください。</translation>
    </message>
    <message>
        <source>Please change PID settings when</source>
        <translation>PID 設定は</translation>
    </message>
    <message>
        <source>Please change PID settings when printer is idle.</source>
        <translation>PID 設定はプリンターの待機中に変更してください。</translation>
    </message>
    <message>
        <source>Steps Per Unit settings update failed!</source>
        <translation>単位あたりステップの更新に失敗しました！</translation>
    </message>
    <message>
        <source>The printer did not answer.</source>
        <translation>プリンターから応答がありません。</translation>
    </message>
    <message>
        <source>PID settings update failed!</source>
        <translation>PID 設定の更新に失敗しました！</translation>
    </message>
    <message>
        <source>PID Autotune could not be started.</source>
        <translation>PID 自動調整を開始できませんでした。</translation>
    </message>
    <message>
        <source>Updating %1 Steps Per Unit settings...</source>
        <translation>%1 単位あたりステップを更新中...</translation>
    </message>
    <message>
        <source>Updating PID settings...</source>
        <translation>PID 設定を更新中...</translation>
    </message>
    <message>
        <source>Preparing to start PID Autotune...</source>
        <translation>PID 自動調整の開始を準備中...</translation>
    </message>
</context>
</TS>
