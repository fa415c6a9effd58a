#!/usr/bin/env bash
# Fails when a folder includes from a floor above it. The floors, lowest first: the model
# (core, text, config, files, link), the shared window pieces (ui), the features and the
# printed report, the program (app). The report may use the features' rows but no dialog.
set -uo pipefail
src=$1
status=0

# refuse FOLDER PATTERN WHY: every include in FOLDER matching PATTERN is a fault.
refuse() {
    local folder=$1 pattern=$2 why=$3
    local hits
    hits=$(grep -rn -E "^\s*#\s*include\s*\"($pattern)" "$src/$folder" --include='*.h' \
        --include='*.cpp' 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$hits"
        echo "=> $folder: $why"
        status=1
    fi
}

for model in core text config files; do
    refuse "$model" 'app/|ui/|print/|link/qt/' "the model includes a window layer"
done
refuse link 'app/|ui/|print/' "the link includes a window layer"
refuse ui 'app/|features/|print/' "the shared window pieces include the program, a feature or the report"
refuse features 'app/|print/' "a feature includes the program or the report"
refuse print 'app/|features/[^"]*Dialog\.h' "the report includes the program or a dialog"
[ $status -eq 0 ] && echo "every floor includes only from below"
exit $status
