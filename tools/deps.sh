# Sourced by ./play and ./check: installs what the build needs when it is
# missing. Uses sudo only when not root, and only when something is missing.

plovik_packages=(
  build-essential cmake ninja-build ccache lld pkg-config git
  libsdl2-dev libsdl2-image-dev libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev libbullet-dev libfreetype-dev libharfbuzz-dev libstb-dev
  libopenal-dev libvorbis-dev libcurl4-openssl-dev libcpp-httplib-dev
  libicu-dev nlohmann-json3-dev libfmt-dev librsvg2-bin
  fonts-comic-neue fonts-gnutypewriter fonts-bebas-neue fonts-routed-gothic
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
)
# Only the checks need these.
plovik_check_packages=(xvfb xdotool clang-16 libclang-rt-16-dev)

plovik_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Plovik needs these packages (Debian names): ${missing[*]}" >&2
    echo "Install their equivalents with your distribution's package manager, then run this again." >&2
    return 1
  fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
