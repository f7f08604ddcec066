# bash completion for vorn: its options and the circuit file (.vrn in any case).

_vorn() {
  local cur prev words cword
  _init_completion || return

  local i
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} == -- ]]; then
      _filedir '[vV][rR][nN]'
      return
    fi
  done
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--help --version --' -- "$cur"))
    return
  fi
  _filedir '[vV][rR][nN]'
} &&
  complete -F _vorn vorn
