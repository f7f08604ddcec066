# bash completion for vorn-cli: the commands, their options and actions, and
# the circuit files (.vrn in any case) where a circuit is read, or their JSON
# form (.json) where convert takes either.

_vorn_cli() {
  local cur prev words cword
  # Actions hold a colon: keep "valve:2" one word.
  _init_completion -n : || return

  local commands="check svg png run jpeg bmp emf trace diagram pdf convert grafcet"
  if ((cword == 1)); then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands help" -- "$cur"))
    fi
    return
  fi

  local command=${words[1]}
  if [[ $command == help ]]; then
    ((cword == 2)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    return
  fi

  # Which file argument the word is: count the ones before it, skipping options.
  local i position=0 after_dashes=
  for ((i = 2; i < cword; i++)); do
    if [[ -z $after_dashes ]]; then
      case ${words[i]} in
        --) after_dashes=1; continue ;;
        --zoom | --page) ((i++)); continue ;;
        -*) continue ;;
      esac
    fi
    ((position++))
  done

  if [[ -z $after_dashes ]]; then
    [[ $prev == --zoom && $command == png ]] && return
    if [[ $prev == --page && $command == pdf ]]; then
      COMPREPLY=($(compgen -W 'A4 A3 Letter' -- "$cur"))
      return
    fi
    if [[ $cur == -* ]]; then
      local options=--help
      [[ $command == png ]] && options+=" --zoom --bw"
      [[ $command == pdf ]] && options+=" --bw --page --diagram-page"
      COMPREPLY=($(compgen -W "$options" -- "$cur"))
      return
    fi
  fi

  local vrn='[vV][rR][nN]'
  case $command:$position in
    convert:0 | convert:1) _filedir '@([vV][rR][nN]|[jJ][sS][oO][nN])' ;;
    *:0 | check:1 | run:1) _filedir "$vrn" ;;
    diagram:1 | grafcet:1) _filedir '@([sS][vV][gG]|[pP][nN][gG])' ;;
    svg:1) _filedir '[sS][vV][gG]' ;;
    png:1) _filedir '[pP][nN][gG]' ;;
    jpeg:1) _filedir '@([jJ][pP][gG]|[jJ][pP][eE][gG])' ;;
    bmp:1) _filedir '[bB][mM][pP]' ;;
    emf:1) _filedir '[eE][mM][fF]' ;;
    pdf:1) _filedir '[pP][dD][fF]' ;;
    run:* | trace:* | diagram:* | pdf:*)
      compopt -o nospace
      COMPREPLY=($(compgen -W 'step valve: element:' -- "$cur"))
      [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == step ]] && compopt +o nospace
      __ltrim_colon_completions "$cur"
      ;;
  esac
} &&
  complete -F _vorn_cli vorn-cli
