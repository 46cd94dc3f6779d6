# konturin_rfc2822_date(<iso_date> <var>): YYYY-MM-DD as Debian changelogs write dates,
# "Wed, 16 Dec 2026 00:00:00 +0000". CMake cannot parse a date, so the weekday is counted from
# the days since 1970-01-01, a Thursday.
function(konturin_rfc2822_date iso var)
  if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "'${iso}' is not a date of the form YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR month "${CMAKE_MATCH_2}")  # without the leading zero
  math(EXPR day "${CMAKE_MATCH_3}")
  # The count's year begins in March, so that the leap day comes last.
  set(y ${year})
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR shifted_month "(${month} + 9) % 12")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
       "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR weekday "(${days} % 7 + 7 + 4) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${var} "${weekday_name}, ${day_text} ${month_name} ${year} 00:00:00 +0000"
      PARENT_SCOPE)
endfunction()
