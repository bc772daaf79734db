# The layers depend one way: the platform includes nothing of the kit or the
# designer, the kit nothing of the designer. The try wing stands beside the
# designer: neither includes the other, but try reads designs through the
# designer's model files named below. Fails, naming each offending line,
# when a file breaks that.
#
#   cmake -DSOURCE_DIR=<the repository's src> [-DSTAMP=<file to touch>] -P check_layers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

# An #include whose path has a folder of the layers named, in quotes or
# angle brackets, with or without a folder in front ("../kit/x.h").
function(check_layer layer)
  list(JOIN ARGN "|" above)
  list(JOIN ARGN " or " names)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${above})/")
  file(GLOB files "${SOURCE_DIR}/${layer}/*")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(STRIP "${line}" line)
      message(SEND_ERROR "${name}: the ${layer} layer may not include the ${names}: ${line}")
      set(broken TRUE PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

# The designer's files that hold the design itself, its reading and its
# conversion, which try may use.
set(model_files colour_arguments command_options conversion_choices design_conversion
    screen_image source_parser)

# A file of try that includes a designer file other than the model's.
function(check_model_only layer)
  list(JOIN model_files "|" allowed)
  set(pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?designer/")
  set(allowed_pattern "designer/(${allowed})\\.h[\">]")
  file(GLOB files "${SOURCE_DIR}/${layer}/*")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "${allowed_pattern}")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        message(SEND_ERROR "${name}: the ${layer} layer may include only the designer's model files: ${line}")
        set(broken TRUE PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

set(broken FALSE)
check_layer(platform kit designer try)
check_layer(kit designer try)
check_layer(designer try)
check_model_only(try)

if(broken)
  message(FATAL_ERROR "check_layers: a layer includes one above it")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
