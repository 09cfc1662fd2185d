/* Log level of the driver and firmware modules; the level of all modules
 * is kept in the configuration file, which the driver applies when it
 * loads. */
#include "tval_config.h"
#include "tval_debug.h"
#include "tval_transport.h"

int tval_log_set_level(tval_t *ioc, int level, int module)
{
    tva_ioctl_log_t req = {};
    req.log_level = static_cast<uint32_t>(level);
    req.mod_id = static_cast<int16_t>(module);
    int rc = tval_send<TVA_IOCTL_LOG_SET_LEVEL>(ioc, &req);
    if (rc != TVA_STATUS_OK || module != TVA_LOG_MODULE_ID_ALL)
        return rc;
    const char *path = tval_get_cfg_path();
    rc = tval_config_load(path);
    if (rc != TVA_STATUS_OK)
        return rc;
    tval_config_log_level(ioc, level);
    return tval_config_sync(path);
}

int tval_log_get_level(tval_t *ioc, int *level, int module)
{
    if (!level)
        return TVA_STATUS_EINVAL;
    *level = 0;
    tva_ioctl_log_t req = {};
    req.mod_id = static_cast<int16_t>(module);
    int rc = tval_send<TVA_IOCTL_LOG_GET_LEVEL>(ioc, &req);
    if (rc == TVA_STATUS_OK)
        *level = static_cast<int>(req.log_level);
    return rc;
}
