#!/usr/bin/env bash
# Fails when kpt740-cli needs Qt Widgets or Qt PrintSupport (directly or through another
# library), or when it does not load its own Qt libraries at all.
set -u
cli=$1
libraries=$(ldd "$cli") || { echo "ldd failed on $cli"; exit 1; }
echo "$libraries"
status=0
for unwanted in libQt6Widgets libQt6PrintSupport; do
    if grep -q "$unwanted" <<<"$libraries"; then
        echo "FAILED: $cli links $unwanted"
        status=1
    fi
done
for wanted in libQt6Core libQt6Gui libQt6SerialPort; do
    if ! grep -q "$wanted" <<<"$libraries"; then
        echo "FAILED: $cli does not link $wanted"
        status=1
    fi
done
exit $status
