# CPack pre-build script: CPACK_STRIP_FILES runs a plain strip, which keeps the .comment and
# .note sections that no installed program needs; remove them as Debian's own packaging does.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
    message(FATAL_ERROR "StripSections: no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_STRIP_PROGRAM}" --remove-section=.comment
        --remove-section=.note "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
