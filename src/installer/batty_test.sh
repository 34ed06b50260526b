#!/bin/sh
# Power-source watcher, installed by the installer and run by the power-loss
# watcher, which reads the lines it prints. Once a second it reads GPIO 5
# (1: the DC-DC supply, 0: the battery), shows the source on GPIO 35 and 36
# and prints it. The three lines are exported at boot. KWQ_SYSROOT (empty
# on the device) roots the GPIO files.
gpio="${KWQ_SYSROOT}/sys/class/gpio"
while true; do
    state=""
    { IFS= read -r state < "$gpio/gpio5/value"; } 2>/dev/null
    if [ "$state" = "1" ]; then
        echo 1 > "$gpio/gpio35/value"
        echo 0 > "$gpio/gpio36/value"
        echo "power is DCDC +5V"
    elif [ "$state" = "0" ]; then
        echo 0 > "$gpio/gpio35/value"
        echo 1 > "$gpio/gpio36/value"
        echo "power is batty +5V"
    else
        echo "power is error"
    fi
    sleep 1
done
