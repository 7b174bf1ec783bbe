# The real program opens its main window titled "Zentrivo" and quits when it is closed.
source "$(dirname "$0")/common.bash"
start_app
close_app
echo "main window opened and closed"
