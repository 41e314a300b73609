# The arguments of a calculation, checked for their types and recycled to
# one number of rows as data.frame() recycles its columns.

# Refuses what is no count, level or missing value: values of another type,
# factors (whose codes are not their labels), matrices and classed vectors
# (dates, times) that would read as numbers by accident.
check_values <- function(value, name) {
  if (is.factor(value)) {
    stop(sprintf("`%s` is a factor: give its labels (as.character(%s)) or numbers",
                 name, name), call. = FALSE)
  }
  readable <- is.integer(value) || is.double(value) || is.character(value) ||
    (is.logical(value) && all(is.na(value)))
  if (!readable || is.object(value) || !is.null(dim(value))) {
    what <- if (is.logical(value)) "TRUE or FALSE" else paste(class(value), collapse = "/")
    stop(sprintf(paste("`%s` must be a vector of counts (integers, whole doubles or",
                       "strings) or NA, not %s"), name, what), call. = FALSE)
  }
}

check_switch <- function(value, name) {
  if (!isTRUE(value) && !isFALSE(value)) {
    stop(sprintf("`%s` must be TRUE or FALSE", name), call. = FALSE)
  }
}

# The number of rows the arguments make: the longest length, which each
# other length must divide; none when every argument is empty.
recycled_rows <- function(...) {
  lengths <- lengths(list(...))
  if (all(lengths == 0L)) return(0)
  rows <- max(lengths)
  if (any(lengths == 0L) || any(rows %% lengths != 0)) {
    given <- paste(sprintf("`%s` has %d", names(lengths), lengths), collapse = ", ")
    stop(sprintf(paste("%s values: lengths recycle only when each divides the longest",
                       "(give one value for every row)"), given), call. = FALSE)
  }
  rows
}

# The arguments of a calculation, checked, and the rows they make.
calculation_rows <- function(n, x, level) {
  check_values(n, "n")
  check_values(x, "x")
  check_values(level, "level")
  recycled_rows(n = n, x = x, level = level)
}

# Columns of one length as a data frame, their names as given.
new_data_frame <- function(columns, rows) {
  row_names <- if (rows > 0) c(NA_integer_, -as.integer(rows)) else integer()
  structure(columns, class = "data.frame", row.names = row_names)
}
