# Writes the user's guide as one web page: cmake -DCMARK=... -DSOURCE=guide.md -DOUTPUT=x.html -P
# guide_html.cmake. cmark-gfm turns the Markdown into the page's body (GitHub's tables included);
# the page around it gives the title, the character set and a plain style.
execute_process(COMMAND ${CMARK} --extension table --to html ${SOURCE}
  OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm could not read ${SOURCE}")
endif()
file(WRITE ${OUTPUT} [=[<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>linkload: a user's guide</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #888; padding: 0.2em 0.5em; vertical-align: top; text-align: left; }
code, pre { font-family: monospace; }
</style>
</head>
<body>
]=] "${body}" [=[</body>
</html>
]=])
