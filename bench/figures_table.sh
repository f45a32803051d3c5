#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Markdown table of a benchmark run: one row for every line "figure<TAB>name<TAB>
# goal<TAB>measured<TAB>ratio<TAB>verdict" of its output. With the output of a run on an
# earlier build, a Before column gives that run's figure of the same name ("-" where it
# has none, a whole empty output included).
#
#   bash bench/figures_table.sh OUTPUT [BEFORE-OUTPUT]
set -euo pipefail
if [ $# -ge 2 ]; then
  echo "| Figure | Goal | Before | Measured | Ratio to goal | |"
  echo "| --- | --- | --- | --- | --- | --- |"
  # The files are told apart by argument, not by FNR == NR, which holds all through
  # the second file when the first is empty.
  awk -F'\t' 'FILENAME == before_file { if ($1 == "figure") before[$2] = $4; next }
              $1 == "figure" { b = ($2 in before) ? before[$2] : "-"
                               printf "| %s | %s | %s | %s | %s | %s |\n", $2, $3, b, $4, $5, $6 }' \
    before_file="$2" "$2" "$1"
else
  echo "| Figure | Goal | Measured | Ratio to goal | |"
  echo "| --- | --- | --- | --- | --- |"
  awk -F'\t' '$1 == "figure" { printf "| %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6 }' "$1"
fi
