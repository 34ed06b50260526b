<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Printer is shutting down</source>
        <translation>打印机正在关机</translation>
    </message>
    <message>
        <source>State: Connected, You can view camera preview by Cutwright.</source>
        <translation>状态：已连接，可通过 Cutwright 查看摄像头预览。</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>状态：已连接</translation>
    </message>
    <message>
        <source>You can view camera preview by Cutwright.</source>
        <translation>可通过 Cutwright 查看摄像头预览。</translation>
    </message>
    <message>
        <source>You can view camera preview</source>
        <translation>可以查看摄像头预览</translation>
    </message>
    <message>
        <source>by Cutwright.</source>
        <translation>（通过 Cutwright）。</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>俄语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>Size: %1 MB</source>
        <translation>大小：%1 MB</translation>
    </message>
    <message>
        <source>Dump file save failed.</source>
        <translation>断电记录保存失败。</translation>
    </message>
    <message>
        <source>Dump file save completed.</source>
        <translation>断电记录已保存。</translation>
    </message>
    <message>
        <source>Please go to &apos;Temp Task&apos; to continue this task.</source>
        <translation>请前往“临时任务”继续此任务。</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Tune</source>
        <translation>调整</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Encountered problem? Press here to enter safe mode.</source>
        <translation>遇到问题？点此进入安全模式。</translation>
    </message>
    <message>
        <source>Encountered problem?</source>
        <translation>遇到问题？</translation>
    </message>
    <message>
        <source>Press here to enter safe mode.</source>
        <translation>点此进入安全模式。</translation>
    </message>
    <message>
        <source>Task finished! Please take the models off the bed.</source>
        <translation>任务完成！请取下平台上的模型。</translation>
    </message>
    <message>
        <source>Task finished!</source>
        <translation>任务完成！</translation>
    </message>
    <message>
        <source>Please take the models off the bed.</source>
        <translation>请取下平台上的模型。</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Folder Name</source>
        <translation>文件夹名称</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>重命名文件夹</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>重命名文件</translation>
    </message>
    <message>
        <source>L-Nozzle|R-Nozzle|Heatbed</source>
        <translation>左喷头|右喷头|热床</translation>
    </message>
    <message>
        <source>Nozzle|Heatbed</source>
        <translation>喷头|热床</translation>
    </message>
    <message>
        <source>Move Axis  ·  Extrude</source>
        <translation>移动轴  ·  挤出</translation>
    </message>
    <message>
        <source>%1d %2h %3m</source>
        <translation>%1天 %2小时 %3分</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation>%1小时 %2分</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 分钟</translation>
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
