# Shared by run.sh and test.sh: installs the Debian packages Trivok needs when any is missing.
# Sourced, not run.

# What building and playing need: the compilers, the libraries of the game and of the editor, the
# soundfont of the songs, the font of every text and the dialog that chooses another folder.
TRIVOK_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig-dev fonts-liberation libpng-dev
  qt6-base-dev qt6-translations-l10n zenity
)
# What testing adds: the test frameworks, a display server for the windowed runs and the tools
# that check the installed files and the packages.
TRIVOK_TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev xvfb xdotool xauth x11-utils
  desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base man-db dpkg-dev lintian
)

# Installs the packages named as arguments that are missing.
trivok_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

trivok_jobs() {
  nproc 2>/dev/null || echo 2
}
