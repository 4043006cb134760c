#!/usr/bin/env bash
# Looks at the program as a user would: runs build/layrix on a virtual X
# display (Xvfb), drives it with xdotool and saves screenshots into look/.
# When openbox is installed it manages the windows, so the screenshots show
# title bars and frames as a user's desktop does. Not part of CI.
#
# The display is LOOK_DISPLAY (default :99), its screen LOOK_SCREEN
# (WIDTHxHEIGHTxDEPTH, default 1280x1024x24).
#
#   scripts/look.sh start [program arguments]   start Xvfb and the program
#   scripts/look.sh shot NAME                   save look/NAME.png (whole screen)
#   scripts/look.sh click X Y [BUTTON]          click at X,Y in the main window
#   scripts/look.sh move X Y                    move the mouse there (hover)
#   scripts/look.sh key KEYS...                 press keys (xdotool names: ctrl+n, alt+f, Escape)
#   scripts/look.sh type TEXT                   type text
#   scripts/look.sh wait SECONDS                let the program work
#   scripts/look.sh stop                        end the program and Xvfb
#
# Several steps can follow each other in one call, separated by "--":
#   scripts/look.sh start -- shot start -- key alt+f -- shot file-menu -- stop
set -euo pipefail
cd "$(dirname "$0")/.."
display=${LOOK_DISPLAY:-:99}
screen=${LOOK_SCREEN:-1280x1024x24}
state=look/.state
mkdir -p look "$state"
export DISPLAY=$display

# What building and running need (scripts/install-deps.sh), then the tools of
# the look itself: the virtual display, the mouse and key driver, screenshots,
# and X utilities (xdpyinfo).
scripts/install-deps.sh
need=()
for tool in Xvfb:xvfb xdotool:xdotool import:imagemagick xdpyinfo:x11-utils; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

main_window() { xdotool search --sync --onlyvisible --name '^Layrix' | head -1; }

step() {
  local command=$1
  shift
  case "$command" in
    start)
      scripts/build.sh
      if ! xdpyinfo >/dev/null 2>&1 && ! xdotool getmouselocation >/dev/null 2>&1; then
        Xvfb "$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
        echo $! >"$state/xvfb.pid"
        sleep 1
        if command -v openbox >/dev/null 2>&1; then
          openbox >/dev/null 2>&1 &
          echo $! >"$state/openbox.pid"
          sleep 0.5
        fi
      fi
      QT_QPA_PLATFORM=xcb build/layrix "$@" >look/layrix.log 2>&1 &
      echo $! >"$state/layrix.pid"
      main_window >/dev/null
      sleep 1
      ;;
    shot)
      import -window root "look/$1.png"
      echo "look/$1.png"
      ;;
    click)
      local w
      w=$(main_window)
      xdotool windowactivate --sync "$w" 2>/dev/null || true
      xdotool mousemove --window "$w" "$1" "$2" click "${3:-1}"
      sleep 0.5
      ;;
    move)
      xdotool mousemove --window "$(main_window)" "$1" "$2"
      sleep 0.5
      ;;
    key)
      xdotool windowactivate --sync "$(main_window)" 2>/dev/null || true
      xdotool key --delay 100 "$@"
      sleep 0.5
      ;;
    type)
      xdotool type --delay 50 "$*"
      sleep 0.3
      ;;
    wait) sleep "$1" ;;
    stop)
      for p in layrix openbox xvfb; do
        if [ -f "$state/$p.pid" ]; then
          kill "$(cat "$state/$p.pid")" 2>/dev/null || true
          rm -f "$state/$p.pid"
        fi
      done
      ;;
    *) echo "unknown step: $command" >&2; exit 2 ;;
  esac
}

args=("$@")
[ ${#args[@]} -gt 0 ] || { sed -n '2,20p' "$0"; exit 0; }
current=()
for a in "${args[@]}" --; do
  if [ "$a" = "--" ]; then
    [ ${#current[@]} -gt 0 ] && step "${current[@]}"
    current=()
  else
    current+=("$a")
  fi
done
