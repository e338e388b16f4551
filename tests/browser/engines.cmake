# The web app's and 練習's core checks (browser/engines.test.mjs) in the two engines beside
# Chromium that docs/web.md promises: Firefox ESR through puppeteer over WebDriver BiDi, and
# WebKitGTK (Safari's engine) through WebKitWebDriver and MiniBrowser under an Xvfb of its own.
# One test per engine, so that a failure names it. Included by tests/CMakeLists.txt.
set(PELWORTH_ENGINE_ENVIRONMENT
    "PELWORTH_SHEET=$<TARGET_FILE:pelworth-sheet>;PELWORTH_WEB_BUILD=${PELWORTH_WEB_BUILD}")
add_test(NAME web_app_firefox COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/browser/engines.test.mjs)
set_tests_properties(web_app_firefox PROPERTIES
    FIXTURES_REQUIRED browser SKIP_RETURN_CODE 77 TIMEOUT 900
    ENVIRONMENT "${PELWORTH_ENGINE_ENVIRONMENT};PELWORTH_ENGINE=firefox")
add_test(NAME web_app_webkit
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser/xvfb_run.sh
                 ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/browser/engines.test.mjs)
set_tests_properties(web_app_webkit PROPERTIES
    FIXTURES_REQUIRED browser SKIP_RETURN_CODE 77 TIMEOUT 900
    ENVIRONMENT "${PELWORTH_ENGINE_ENVIRONMENT};PELWORTH_ENGINE=webkit")
