#!/usr/bin/env bash
# Checks of the tree that "cmake --install" makes, run by CTest:
#   install_test.sh CASE BUILD_DIR SOURCE_DIR VERSION PREFIX
# CASE is one of: setup, files, validate, programs, relocated, completion, cleanup.
set -euo pipefail
case_name=$1 build=$2 source=$3 version=$4 prefix=$5

fail() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# The names of the vorn-cli commands, from its own help.
cli_commands() {
  "$prefix/bin/vorn-cli" --help | sed -n 's/^  \([a-z]\+\) IN\.vrn .*/\1/p'
}

case_setup() {
  rm -rf "$prefix"
  "${VORN_CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null
}

case_cleanup() {
  rm -rf "$prefix"
}

# Every file, and nothing else; the icons at the size their folder says; the
# examples as they are in the sources.
case_files() {
  local expected=(bin/vorn bin/vorn-cli
    share/applications/vorn.desktop share/metainfo/vorn.metainfo.xml share/mime/packages/vorn.xml
    share/man/man1/vorn.1.gz share/man/man1/vorn-cli.1.gz
    share/bash-completion/completions/vorn share/bash-completion/completions/vorn-cli
    share/doc/vorn/copyright share/doc/vorn/changelog.gz share/lintian/overrides/vorn
    share/vorn/circuit.schema.json)
  local example icon size
  for example in "$source"/examples/*; do expected+=("share/vorn/examples/${example##*/}"); done
  for icon in apps/vorn mimetypes/application-x-vorn-circuit; do
    expected+=("share/icons/hicolor/scalable/$icon.svg")
    for size in 16 22 24 32 48 64 128 256; do
      expected+=("share/icons/hicolor/${size}x$size/$icon.png")
    done
  done
  diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort) ||
    fail "l'arbre installé n'a pas exactement les fichiers attendus (- attendu, + installé)"

  for example in "$source"/examples/*; do
    cmp "$example" "$prefix/share/vorn/examples/${example##*/}"
  done
  local png width height
  for png in "$prefix"/share/icons/hicolor/*x*/*/*.png; do
    size=${png#"$prefix"/share/icons/hicolor/}
    size=${size%%x*}
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
      awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ $width == "$size" && $height == "$size" ]] || fail "$png : ${width}x$height"
  done
  [[ -x $prefix/bin/vorn && -x $prefix/bin/vorn-cli ]] || fail "programmes non exécutables"
}

# The validators of the desktop, the caches that register the file type and its
# program, and the manual pages.
case_validate() {
  desktop-file-validate "$prefix/share/applications/vorn.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/vorn.metainfo.xml"
  # The release notes kept by hand name the version being built.
  grep -q "<release version=\"$version\"" "$prefix/share/metainfo/vorn.metainfo.xml" ||
    fail "vorn.metainfo.xml n'a pas la version $version"
  [[ $(zcat "$prefix/share/doc/vorn/changelog.gz" | head -n 1) == "vorn ($version) "* ]] ||
    fail "le changelog ne commence pas par la version $version"

  mime=$(mktemp -d)
  trap 'rm -rf "$mime"' EXIT
  cp -r "$prefix/share/mime" "$prefix/share/applications" "$mime/"
  XDG_DATA_DIRS="$mime:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" update-mime-database "$mime/mime"
  grep -qx '50:application/x-vorn-circuit:\*\.vrn' "$mime/mime/globs2" ||
    fail "*.vrn n'est pas enregistré : $(grep vorn "$mime/mime/globs2" || true)"
  grep -q '<comment xml:lang="fr">Circuit Vorn</comment>' \
    "$mime/mime/application/x-vorn-circuit.xml" || fail "pas de commentaire français"
  grep -qx 'application/x-vorn-circuit:application-x-vorn-circuit' "$mime/mime/icons" ||
    fail "pas d'icône pour le type"
  update-desktop-database "$mime/applications"
  grep -qx 'application/x-vorn-circuit=vorn.desktop;' "$mime/applications/mimeinfo.cache" ||
    fail "vorn.desktop n'ouvre pas application/x-vorn-circuit"

  local page warnings
  for page in vorn vorn-cli; do
    warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -man -ww -z -k 2>&1)
    [[ -z $warnings ]] || fail "$page.1 : $warnings"
    MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NOM" ||
      fail "man -l $page.1.gz"
  done
  # Every vorn-cli command has its entry in the manual and in the completion.
  local command
  for command in $(cli_commands); do
    zcat "$prefix/share/man/man1/vorn-cli.1.gz" | grep -q "^\.BI $command " ||
      fail "vorn-cli.1 n'explique pas $command"
    grep -q "commands=\".*\b$command\b" "$prefix/share/bash-completion/completions/vorn-cli" ||
      fail "la complétion ne propose pas $command"
  done
}

# Expects status 0, the text on standard output and nothing on standard error.
expect_answer() {
  local first_line=$1
  shift
  local out err status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>"$tmp/err") || status=$?
  err=$(cat "$tmp/err")
  [[ $status == 0 && -z $err ]] || fail "$* : code $status, erreur « $err »"
  [[ ${out%%$'\n'*} == "$first_line" ]] || fail "$* : « ${out%%$'\n'*} » au lieu de « $first_line »"
  echo "$out"
}

# --help and --version of both installed programs, without any display.
case_programs() {
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  local bin=$prefix/bin help
  help=$(expect_answer "Usage : vorn [OPTION]... [--] [FICHIER]" "$bin/vorn" --help)
  [[ $(expect_answer "Usage : vorn [OPTION]... [--] [FICHIER]" "$bin/vorn" -h) == "$help" ]]
  expect_answer "vorn (Vorn) $version" "$bin/vorn" --version >/dev/null
  expect_answer "vorn (Vorn) $version" "$bin/vorn" absent.vrn --version >/dev/null
  help=$(expect_answer "Usage : vorn-cli COMMANDE ARGUMENTS..." "$bin/vorn-cli" --help)
  [[ $help == *"Code de retour"* ]] || fail "l'aide de vorn-cli ne donne pas les codes de retour"
  expect_answer "vorn-cli (Vorn) $version" "$bin/vorn-cli" --version >/dev/null
  expect_answer "Usage : vorn-cli svg IN.vrn OUT.svg" "$bin/vorn-cli" help svg >/dev/null
  expect_answer "Usage : vorn-cli run IN.vrn OUT.vrn ACTION...   (ACTION : valve:N, element:N ou step)" \
    "$bin/vorn-cli" run --help >/dev/null

  local status=0
  "$bin/vorn-cli" >/dev/null 2>&1 || status=$?
  [[ $status == 2 ]] || fail "vorn-cli sans argument : code $status au lieu de 2"
}

# The installed vorn-cli, moved elsewhere, converts an installed example while
# the source and build folders are hidden under empty file systems.
case_relocated() {
  moved=$(mktemp -d)
  trap 'rm -rf "$moved"' EXIT
  cp -a "$prefix" "$moved/vorn"
  mkdir "$moved/work"
  local example=$moved/vorn/share/vorn/examples/05_va_et_vient.vrn
  "$build/vorn-cli" png "$example" "$moved/expected.png"

  # Paths of the sources the tests use must not be in the programs.
  local program folder
  for program in "$moved"/vorn/bin/*; do
    for folder in examples tests data; do
      ! grep -qF "$source/$folder" "$program" || fail "$program mentionne $source/$folder"
    done
  done

  # The sanitizers' suppression file may sit in the sources: keep a copy.
  if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
    local supp=${LSAN_OPTIONS#*suppressions=}
    supp=${supp%%:*}
    cp "$supp" "$moved/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/"$supp"/"$moved/lsan.supp"}
  fi

  if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "unshare --mount n'est pas permis ici : test sauté"
    exit 77
  fi
  # The build folder may sit inside the source folder: hide it first.
  VORN_HIDE="$build $source" VORN_MOVED=$moved unshare --mount --propagation private bash -c '
    set -euo pipefail
    for folder in $VORN_HIDE; do
      if [ -d "$folder" ]; then mount -t tmpfs -o size=1m tmpfs "$folder"; fi
    done
    for folder in $VORN_HIDE; do [ ! -e "$folder/CMakeLists.txt" ] && [ ! -e "$folder/CMakeCache.txt" ]; done
    cd "$VORN_MOVED/work"
    cli=$VORN_MOVED/vorn/bin/vorn-cli
    example=$VORN_MOVED/vorn/share/vorn/examples/05_va_et_vient.vrn
    "$cli" check "$example" > check.txt
    "$cli" svg "$example" out.svg
    "$cli" png "$example" out.png
    "$cli" run "$example" after.vrn element:1 step step
  '
  cd "$moved/work"
  grep -q "^Cylinder=1 " check.txt || fail "check : $(cat check.txt)"
  grep -q "<svg" out.svg || fail "out.svg n'est pas un SVG"
  cmp out.png "$moved/expected.png" || fail "l'image diffère de celle du programme construit"
  [[ -s after.vrn ]] || fail "run n'a rien enregistré"
}

# The installed completions, driven as bash drives them.
case_completion() {
  local completion=/usr/share/bash-completion/bash_completion
  [[ -r $completion ]] || fail "bash-completion n'est pas installé"
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  mkdir "$folder/sous-dossier"
  touch "$folder/a.vrn" "$folder/B.VRN" "$folder/c.Vrn" "$folder/notes.txt" "$folder/d.svg" \
    "$folder/e.json"
  cd "$folder"
  # shellcheck source=/dev/null
  source "$completion"
  # shellcheck source=/dev/null
  source "$prefix/share/bash-completion/completions/vorn-cli"
  # shellcheck source=/dev/null
  source "$prefix/share/bash-completion/completions/vorn"

  complete_words() {
    local function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
  }
  expect() {
    local wanted=$1
    shift
    local got
    got=$(complete_words "$@")
    [[ $got == "$wanted" ]] || fail "complétion de « ${*:2} » : « $got » au lieu de « $wanted »"
  }
  local circuits="B.VRN a.vrn c.Vrn sous-dossier"
  expect "bmp check convert diagram emf grafcet help jpeg pdf png run svg trace" _vorn_cli vorn-cli ""
  expect "--help --version" _vorn_cli vorn-cli -
  expect "svg" _vorn_cli vorn-cli help s
  expect "$circuits" _vorn_cli vorn-cli svg ""
  expect "d.svg sous-dossier" _vorn_cli vorn-cli svg a.vrn ""
  expect "$circuits" _vorn_cli vorn-cli check a.vrn ""
  expect "--bw --help --zoom" _vorn_cli vorn-cli png a.vrn out.png --
  expect "" _vorn_cli vorn-cli png a.vrn --zoom ""
  expect "sous-dossier" _vorn_cli vorn-cli png --zoom 2 a.vrn ""
  expect "element: step valve:" _vorn_cli vorn-cli run a.vrn b.vrn ""
  expect "valve:" _vorn_cli vorn-cli run a.vrn b.vrn step v
  expect "element: step valve:" _vorn_cli vorn-cli trace a.vrn ""
  expect "d.svg sous-dossier" _vorn_cli vorn-cli diagram a.vrn ""
  expect "element: step valve:" _vorn_cli vorn-cli diagram a.vrn d.svg ""
  expect "d.svg sous-dossier" _vorn_cli vorn-cli grafcet a.vrn ""
  expect "" _vorn_cli vorn-cli grafcet a.vrn d.svg ""
  expect "sous-dossier" _vorn_cli vorn-cli pdf a.vrn ""
  expect "--bw --diagram-page --help --page" _vorn_cli vorn-cli pdf a.vrn f.pdf -
  expect "A3 A4" _vorn_cli vorn-cli pdf a.vrn --page A
  expect "element: step valve:" _vorn_cli vorn-cli pdf --page A3 a.vrn f.pdf ""
  expect "$circuits" _vorn_cli vorn-cli svg -- ""
  expect "B.VRN a.vrn c.Vrn e.json sous-dossier" _vorn_cli vorn-cli convert ""
  expect "B.VRN a.vrn c.Vrn e.json sous-dossier" _vorn_cli vorn-cli convert e.json ""
  expect "-- --help --version" _vorn vorn -
  expect "$circuits" _vorn vorn ""
  expect "$circuits" _vorn vorn -- ""
}

"case_$case_name"
