<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PaintWidget</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>机器</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>WLAN</source>
        <comment>tab2-list</comment>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Must have at most %1 characters</source>
        <translation>最多%1个字符</translation>
    </message>
    <message>
        <source>Do you want to flash this firmware?</source>
        <translation>是否刷写此固件？</translation>
    </message>
    <message>
        <source>We welcome your feedback.</source>
        <translation>欢迎您的反馈。</translation>
    </message>
    <message>
        <source>We welcome your feedback at %1.</source>
        <translation>欢迎反馈至 %1。</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>版权所有</translation>
    </message>
    <message>
        <source>2024 Kelvo3D. All rights reserved.</source>
        <translation>2024 Kelvo3D。保留所有权利。</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>MMM d yyyy hh:mm</source>
        <translation>yyyy年M月d日 hh:mm</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting will take effect after restart.</source>
        <translation>注意：时区设置在重启后生效。</translation>
    </message>
    <message>
        <source>Note: changing the time zone setting</source>
        <translation>注意：时区设置</translation>
    </message>
    <message>
        <source>will take effect after restart.</source>
        <translation>重启后生效。</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>Storage Available</source>
        <translation>可用存储</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>More Settings</source>
        <translation>更多设置</translation>
    </message>
    <message>
        <source>Do you want to restart printer?</source>
        <translation>是否重启打印机？</translation>
    </message>
    <message>
        <source>Nozzle setting will</source>
        <translation>喷嘴设置将在</translation>
    </message>
    <message>
        <source>take effect after restart.</source>
        <translation>重启后生效。</translation>
    </message>
    <message>
        <source>Nozzle setting will take effect after restart.</source>
        <translation>喷嘴设置将在重启后生效。</translation>
    </message>
    <message>
        <source>Printer is busy.</source>
        <translation>打印机忙。</translation>
    </message>
    <message>
        <source>Please change date and time when printer is idle.</source>
        <translation>请在打印机空闲时修改日期和时间。</translation>
    </message>
    <message>
        <source>Time zone file does not exist.</source>
        <translation>时区文件不存在。</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Number of Nozzles</source>
        <translation>喷嘴数量</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>电池</translation>
    </message>
    <message>
        <source>Kelvo Touch Release Notes</source>
        <translation>Kelvo Touch 更新说明</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>密码无效</translation>
    </message>
    <message>
        <source>Password is too short</source>
        <translation>密码太短</translation>
    </message>
    <message>
        <source>Username is too short</source>
        <translation>用户名太短</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing,</source>
        <translation>以太网模块正在初始化，</translation>
    </message>
    <message>
        <source>please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Ethernet module is initializing, please wait...</source>
        <translation>以太网模块正在初始化，请稍候...</translation>
    </message>
    <message>
        <source>State: Connected</source>
        <translation>状态：已连接</translation>
    </message>
    <message>
        <source>State: Not Connected</source>
        <translation>状态：未连接</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>路由器</translation>
    </message>
    <message>
        <source>DNS Server</source>
        <translation>DNS 服务器</translation>
    </message>
    <message>
        <source>IPV4 Configuration:</source>
        <translation>IPV4 配置：</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 地址：</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>Router:</source>
        <translation>路由器：</translation>
    </message>
    <message>
        <source>DNS Server:</source>
        <translation>DNS 服务器：</translation>
    </message>
    <message>
        <source>Connecting to Ethernet...</source>
        <translation>正在连接以太网...</translation>
    </message>
    <message>
        <source>Invalid IP Address!</source>
        <translation>IP 地址无效！</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask!</source>
        <translation>子网掩码无效！</translation>
    </message>
    <message>
        <source>Invalid Router!</source>
        <translation>路由器无效！</translation>
    </message>
    <message>
        <source>Invalid IP Address</source>
        <translation>IP 地址无效</translation>
    </message>
    <message>
        <source>Invalid Subnet Mask</source>
        <translation>子网掩码无效</translation>
    </message>
    <message>
        <source>Invalid Router</source>
        <translation>路由器无效</translation>
    </message>
    <message>
        <source>Invalid DNS Address</source>
        <translation>DNS 地址无效</translation>
    </message>
    <message>
        <source>WLAN module is initializing, please wait...</source>
        <translation>WLAN 模块正在初始化，请稍候...</translation>
    </message>
    <message>
        <source>WLAN module is initializing,</source>
        <translation>WLAN 模块正在初始化，</translation>
    </message>
    <message>
        <source>Add Other Network</source>
        <translation>添加其他网络</translation>
    </message>
    <message>
        <source>WLAN</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Choose A Network...</source>
        <translation>选择网络...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Network Name</source>
        <translation>网络名称</translation>
    </message>
    <message>
        <source>Do you want to delete this network?</source>
        <translation>要删除此网络吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Failed to join WLAN</source>
        <translation>无法加入 WLAN</translation>
    </message>
    <message>
        <source>Network name is too short</source>
        <translation>网络名称太短</translation>
    </message>
    <message>
        <source>Network already exists</source>
        <translation>网络已存在</translation>
    </message>
    <message>
        <source>Do you want to delete &quot;%1&quot;?</source>
        <translation>要删除“%1”吗？</translation>
    </message>
    <message>
        <source>Power off WLAN...</source>
        <translation>正在关闭 WLAN...</translation>
    </message>
    <message>
        <source>Factory Test</source>
        <translation>工厂测试</translation>
    </message>
    <message>
        <source>%1 v</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>Language setting will take effect after restart.</source>
        <translation>语言设置将在重启后生效。</translation>
    </message>
    <message>
        <source>Language setting will</source>
        <translation>语言设置将在</translation>
    </message>
</context>
</TS>
