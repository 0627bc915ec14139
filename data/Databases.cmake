# qorva_database(TARGET SOURCE_FOLDER OUTPUT_FILE)
# Builds a database of the program folder from its text form with dbbuild. Every schema,
# rows and query file of the folder is a dependency (new files are picked up at build time).
function(qorva_database target source output)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
       ${source}/schema/*.sql ${source}/rows/*.tsv ${source}/queries/*.sql)
  add_custom_command(
    OUTPUT ${output}
    COMMAND dbbuild ${source} ${output}
    DEPENDS dbbuild ${inputs}
    COMMENT "Building database ${output}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${output})
  add_dependencies(qorva_dist ${target})
endfunction()
