/*
 * Defines the logging category lcTList, named qo.widgets.list, for list messages.
 */
#include "qo_widgets/widgets/list/t_list_logging.h"

Q_LOGGING_CATEGORY(lcTList, "qo.widgets.list")
