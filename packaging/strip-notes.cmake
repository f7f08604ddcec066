# Run by CPack on the staged install tree, after CPACK_STRIP_FILES: removes the
# compiler's .comment and .note sections from the programs, as Debian's own
# packaging tools do.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_VORN_STRIP} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Stripped .comment and .note: ${program}")
endforeach()
