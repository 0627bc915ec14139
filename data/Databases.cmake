# qorva_database(TARGET SOURCE_FOLDER OUTPUT_FILE)
# Builds a database of the program folder from its text form with dbbuild. Every schema,
# rows and query file of the folder is a dependency (new files are picked up at build time).
function(qorva_database target source output)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
       ${source}/schema/*.sql ${source}/rows/*.tsv ${source}/queries/*.sql)
  # A file removed or renamed leaves no input newer than the database behind: the list of
  # inputs is a dependency too, rewritten only when the list itself changes.
  set(input_list ${CMAKE_CURRENT_BINARY_DIR}/${target}.inputs)
  set(previous "")
  if(EXISTS ${input_list})
    file(READ ${input_list} previous)
  endif()
  if(NOT previous STREQUAL "${inputs}")
    file(WRITE ${input_list} "${inputs}")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND dbbuild ${source} ${output}
    DEPENDS dbbuild ${inputs} ${input_list}
    COMMENT "Building database ${output}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
  add_dependencies(qorva_dist ${target})
endfunction()
