#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Idle cost: the processor time and the wake-ups of the game while it waits for the
# player, each wait in a tmux pane of 80x25 of its own: the title screen (a key wait),
# the start menu (a line input), the first setup question (a single-key question) and
# the move question. Beside them, in the same run, `cat` waiting on its terminal, which
# never wakes, and the same wait written as a plain loop of poll_key() on the terminal
# platform, which is what waiting would cost without blocking.
#
#   bash bench/idle_cost.sh BIN_DIR [seconds] [windows]
#
# Each process's time on the processor is read before and after each window of
# `seconds` (10 unless given), `windows` times over (3 unless given); the figure is the
# median window. The time comes from /proc/<pid>/schedstat (nanoseconds); utime+stime
# of /proc/<pid>/stat, whose unit is a clock tick of 10 ms, is shown beside it. A
# wake-up is a context switch, voluntary or not, of any thread of the process
# (/proc/<pid>/task/*/status).
set -euo pipefail

bin=$(cd "${1:?usage: idle_cost.sh BIN_DIR [seconds] [windows]}" && pwd)
seconds=${2:-10}
windows=${3:-3}
goal_ms=10  # per 10 s

socket="${MORVELIS_BENCH_TMUX_SOCKET:-morvelis-bench-idle}-$$"  # a private tmux server
config=$(mktemp)
echo 'set -g status off' >"$config"
tm() { tmux -L "$socket" -f "$config" "$@"; }
cleanup() {
  local p
  tm kill-server 2>/dev/null || true
  # Nothing started here outlives the run, whatever it does with a hang-up.
  for p in "${pid[@]:-}"; do
    [ -n "$p" ] && kill -KILL "$p" 2>/dev/null || true
  done
  rm -f "$config"
}
declare -A pid
trap cleanup EXIT

start_pane() {  # session program [arguments]
  local session=$1
  shift
  tm new-session -d -s "$session" -x 80 -y 25 "cd '$bin' && LANG=C.UTF-8 LC_ALL=C.UTF-8 exec $*"
}

wait_for() {  # session text
  local i
  for ((i = 0; i < 100; i++)); do
    if tm capture-pane -p -t "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
  done
  echo "idle_cost: the pane $1 never showed: $2" >&2
  tm capture-pane -p -t "$1" >&2 || true
  exit 1
}

cpu_ns() {  # pid: nanoseconds on the processor so far
  if [ -r "/proc/$1/schedstat" ]; then
    awk '{ print $1 }' "/proc/$1/schedstat"
  else
    awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$1/stat"
  fi
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

wake_ups() {  # pid: context switches of all its threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The four waits of the game, cat and the polling loop.
start_pane title ./morvelis
start_pane menu ./morvelis
start_pane question ./morvelis
start_pane move ./morvelis
start_pane cat cat
start_pane loop ./bench_terminal_child poll-loop
sessions=(title menu question move cat loop)
for s in "${sessions[@]}"; do pid[$s]=$(tm display -p -t "$s" '#{pane_pid}'); done
for s in title menu question move; do wait_for "$s" MORVELIS; done
for s in menu question move; do tm send-keys -t "$s" ' '; done
for s in menu question move; do wait_for "$s" 'PatHste ENTER gia to paixnIdi'; done
for s in question move; do tm send-keys -t "$s" Enter; done
for s in question move; do wait_for "$s" 'An uElete, o paIkths poy ua antikatastHsei'; done
# The example's setup: variant "k", strength 3, the typed start 3, 4, 5, the player first.
for k in 2 3 3 Enter 2 3 Enter 4 Enter 5 Enter 1; do
  tm send-keys -t move "$k"
  sleep 0.2
done
wait_for move 'DVste ton ariumO poy uElete'
wait_for loop 'poll_key() in a loop'

declare -A samples ticks wakes
for s in "${sessions[@]}"; do
  samples[$s]=""
  ticks[$s]=""
  wakes[$s]=""
done
sleep 1  # let the last frames settle

for ((w = 0; w < windows; w++)); do
  declare -A before before_ticks before_wakes
  for s in "${sessions[@]}"; do
    before[$s]=$(cpu_ns "${pid[$s]}")
    before_ticks[$s]=$(cpu_ticks "${pid[$s]}")
    before_wakes[$s]=$(wake_ups "${pid[$s]}")
  done
  sleep "$seconds"
  for s in "${sessions[@]}"; do
    after=$(cpu_ns "${pid[$s]}")
    after_ticks=$(cpu_ticks "${pid[$s]}")
    after_wakes=$(wake_ups "${pid[$s]}")
    samples[$s]+="$(awk -v a="$after" -v b="${before[$s]}" -v t="$seconds" 'BEGIN { printf "%.4f", (a - b) / 1e6 * 10 / t }') "
    ticks[$s]+="$((after_ticks - before_ticks[$s])) "
    wakes[$s]+="$(awk -v a="$after_wakes" -v b="${before_wakes[$s]}" -v t="$seconds" 'BEGIN { printf "%.1f", (a - b) * 10 / t }') "
  done
done

# Every process must still be at its wait.
wait_for title MORVELIS
wait_for menu 'PatHste ENTER gia to paixnIdi'
wait_for question 'An uElete, o paIkths poy ua antikatastHsei'
wait_for move 'DVste ton ariumO poy uElete'

loop_ms=$(tr ' ' '\n' <<<"${samples[loop]}" | grep . | median)
declare -A names=(
  [title]="Idle: the title screen (key wait), CPU per 10 s"
  [menu]="Idle: the start menu (line input), CPU per 10 s"
  [question]="Idle: the first setup question (key question), CPU per 10 s"
)
for s in title menu question; do
  ms=$(tr ' ' '\n' <<<"${samples[$s]}" | grep . | median)
  tick=$(tr ' ' '\n' <<<"${ticks[$s]}" | grep . | median)
  awk -v name="${names[$s]}" -v ms="$ms" -v goal="$goal_ms" -v tick="$tick" -v loop="$loop_ms" 'BEGIN {
    printf "figure\t%s\t< %d ms (0.1 %%)\t%.3f ms (%s ticks utime+stime; %.6f of the poll loop)\t%.4f\t%s\n",
      name, goal, ms, tick, ms / loop, ms / goal, (ms < goal ? "met" : "missed")
  }'
done
cat_wakes=$(tr ' ' '\n' <<<"${wakes[cat]}" | grep . | median)
declare -A wake_names=(
  [title]="Wake-ups: the title screen (key wait), per 10 s"
  [menu]="Wake-ups: the start menu (line input), per 10 s"
  [question]="Wake-ups: the first setup question (key question), per 10 s"
  [move]="Wake-ups: the move question (line input on the match screen), per 10 s"
)
for s in title menu question move; do
  w=$(tr ' ' '\n' <<<"${wakes[$s]}" | grep . | median)
  awk -v name="${wake_names[$s]}" -v w="$w" -v cat="$cat_wakes" 'BEGIN {
    printf "figure\t%s\t0, as cat\t%.1f (cat beside it: %.1f)\t%.1f\t%s\n", name, w, cat, w, (w <= cat ? "met" : "missed")
  }'
done
awk -v w="$cat_wakes" 'BEGIN { printf "figure\tWake-ups: cat waiting on its terminal, per 10 s\t-\t%.1f\t-\tinfo\n", w }'
awk -v ms="$loop_ms" 'BEGIN {
  printf "figure\tIdle: the same wait as a loop of poll_key(), CPU per 10 s\t-\t%.0f ms\t%.1f %% of one core\tinfo\n", ms, ms / 100
}'
