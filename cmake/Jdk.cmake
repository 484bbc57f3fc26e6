# The desktop's JDK, for the tests that run a real Java VM: the JNI headers
# and libjvm, javac and java. DIFFCASE_JDK_FOUND says whether all are there;
# without them those tests are skipped with a warning.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Runtime Development)
if(JNI_FOUND AND TARGET JNI::JVM AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE)
  set(DIFFCASE_JDK_FOUND TRUE)
else()
  set(DIFFCASE_JDK_FOUND FALSE)
endif()

# Compiles the Java sources into class_dir, afresh whenever one changes, with
# every lint warning an error; the output to depend on is ${class_dir}/.compiled.
function(diffcase_compile_java class_dir comment)
  add_custom_command(
    OUTPUT ${class_dir}/.compiled
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${class_dir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${class_dir} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${class_dir}/.compiled
    DEPENDS ${ARGN}
    COMMENT "${comment}"
    VERBATIM)
endfunction()
