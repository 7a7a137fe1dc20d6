# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need a virtual X server of their own:
#   start_xvfb WIDTHxHEIGHTxDEPTH   starts one on a free display, exports DISPLAY and sets
#                                   XVFB_PID; stop_xvfb stops that server and no other.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  local display
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}

stop_xvfb() {
  [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
